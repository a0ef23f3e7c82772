#pragma once

#include <functional>
#include <vector>

namespace tf::app {

// The cores this process may run on.
int AvailableCores();

// Runs job(0) … job(count - 1) each in a child process of its own, all at once, and waits for them.
// Gives each job's return value, 1 for a job that threw, or -1 for a child that did not exit by itself
// (a crash, a signal).
// The children share nothing with this process after the fork: they hand results back in files.
std::vector<int> RunInWorkerProcesses(int count, const std::function<int(int worker)>& job);

} // namespace tf::app
