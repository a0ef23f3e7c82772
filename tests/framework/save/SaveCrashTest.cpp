#include "SaveFixture.h"

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The state a writer saves as its n-th write: every key must belong to the same n after a load.
std::string Payload(int n) {
    return std::string(static_cast<size_t>(n) * 7919 % 4000, static_cast<char>('a' + n % 26));
}

class SaveCrashTest : public SaveFixture {
protected:
    // The child: loads the save and says so (0), then writes ever newer states, announcing each
    // write on the pipe (+n before it starts, -n once it is done) until it is killed.
    [[noreturn]] void WriteUntilKilled(int pipe) {
        Restart();
        int n = Db().GetData("counter", 0);
        int loaded = 0;
        if (write(pipe, &loaded, sizeof loaded) != sizeof loaded) _exit(1);
        for (int i = 0; i < 1'000'000; ++i) {
            ++n;
            int started = n, done = -n;
            if (write(pipe, &started, sizeof started) != sizeof started) break;
            Db().SetData("counter", n, true);
            Db().SetData("payload", Payload(n), true);
            Db().SetData("tail", n, true);
            Db().ForceWriteSave();
            if (write(pipe, &done, sizeof done) != sizeof done) break;
        }
        _exit(0);
    }

    static std::vector<int> Drain(int pipe) {
        std::vector<int> markers;
        int marker = 0;
        while (read(pipe, &marker, sizeof marker) == sizeof marker)
            markers.push_back(marker);
        return markers;
    }
};

TEST_F(SaveCrashTest, KilledWriterLeavesThePreviousOrTheNewState) {
    constexpr int Kills = 200;
    // Kills spread over a few writes, however long a write takes on this machine and build.
    auto startWrite = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i)
        Db().ForceWriteSave();
    auto oneWrite = (std::chrono::steady_clock::now() - startWrite) / 5;
    Restart();
    std::mt19937 random(20240309);
    std::uniform_int_distribution<long> delayMicros(
        0, 4 * std::chrono::duration_cast<std::chrono::microseconds>(oneWrite).count() + 200);
    int loaded = 0, killedMidWrite = 0;
    // On a loaded machine a child may be killed before it writes much, so keep killing (up to a bound)
    // until the kills have also hit enough real writes.
    auto enoughHits = [&] { return killedMidWrite >= Kills / 10 && loaded >= Kills / 10; };
    for (int kill = 0; kill < 5 * Kills && (kill < Kills || !enoughHits()); ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            WriteUntilKilled(pipeEnds[1]);
        }
        close(pipeEnds[1]);
        int ready = -1;
        ASSERT_EQ(read(pipeEnds[0], &ready, sizeof ready), sizeof ready);
        ASSERT_EQ(ready, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        auto markers = Drain(pipeEnds[0]);
        close(pipeEnds[0]);

        // The last finished write, and the one in progress when the kill came (if any).
        int finished = loaded, inProgress = 0;
        for (int m : markers)
            m > 0 ? (void)(inProgress = m) : (void)(finished = -m, inProgress = 0);
        killedMidWrite += inProgress != 0;

        tf::engine::Log::ClearCaptured();
        Restart();
        int counter = Db().GetData("counter", 0);
        SCOPED_TRACE(testing::Message() << "kill " << kill << ": finished " << finished << ", in progress "
                                        << inProgress << ", loaded " << counter);
        ASSERT_FALSE(tf::engine::Log::WasLogged("", spdlog::level::err));
        ASSERT_TRUE(counter == finished || (inProgress != 0 && counter == inProgress));
        ASSERT_EQ(Db().GetData<std::string>("payload", ""), counter ? Payload(counter) : "");
        ASSERT_EQ(Db().GetData("tail", 0), counter);
        loaded = counter;
    }
    // The kills must have hit real writes, not only starts and pauses.
    EXPECT_GE(killedMidWrite, Kills / 10);
    EXPECT_GE(loaded, Kills / 10);
}

} // namespace
