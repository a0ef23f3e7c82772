#include "app/WorkerProcesses.h"

#include "engine/core/Log.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <thread>

namespace tf::app {

int AvailableCores() {
#ifndef __EMSCRIPTEN__ // a browser page has no affinity to ask for
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::vector<int> RunInWorkerProcesses(int count, const std::function<int(int worker)>& job) {
    // Whatever waits in the buffers would otherwise be written once more by every child.
    std::fflush(nullptr);
    std::vector<pid_t> children;
    for (int worker = 0; worker < count; ++worker) {
        pid_t pid = fork();
        if (pid == 0) {
            int code = 1;
            try {
                code = job(worker);
            } catch (const std::exception& e) {
                engine::Log::Error("Worker process {} failed: {}", worker, e.what());
            } catch (...) {
                engine::Log::Error("Worker process {} failed", worker);
            }
            std::fflush(nullptr);
            // No exit handlers or destructors of the parent's objects: they belong to the parent.
            _exit(code);
        }
        if (pid < 0) engine::Log::Error("Cannot start worker process {}: {}", worker, std::strerror(errno));
        children.push_back(pid);
    }
    std::vector<int> codes;
    for (pid_t pid : children) {
        int status = 0;
        pid_t done = -1;
        if (pid > 0) do
                done = waitpid(pid, &status, 0);
            while (done < 0 && errno == EINTR);
        codes.push_back(done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return codes;
}

} // namespace tf::app
