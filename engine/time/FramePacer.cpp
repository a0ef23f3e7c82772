#include "engine/time/FramePacer.h"

#include <thread>

namespace tf::engine {

bool FramePacer::Sleep(Clock::time_point deadline) {
    std::this_thread::sleep_until(deadline);
    return true;
}

double FramePacer::Pace(double periodSeconds, Wait wait) {
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(periodSeconds));
    Clock::time_point now = Clock::now();
    if (last == Clock::time_point{}) {
        last = now;
        deadline = now;
        return periodSeconds;
    }
    deadline += period;
    // A frame or two late, the next ones skip their sleep until the clock is back on time; a stall
    // (a scene load, a debugger) starts counting again from now instead of racing to catch up.
    if (deadline + kStall < now) deadline = now;
    if (!wait(deadline)) deadline = Clock::now();
    return Measure();
}

double FramePacer::Elapsed() {
    double seconds = Measure();
    // The display set this frame's time; pacing goes on from it.
    deadline = last;
    return seconds;
}

double FramePacer::Measure() {
    Clock::time_point now = Clock::now();
    if (last == Clock::time_point{}) last = now;
    double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    return seconds;
}

double FramePacer::SinceLast() const {
    if (last == Clock::time_point{}) return 0;
    return std::chrono::duration<double>(Clock::now() - last).count();
}

} // namespace tf::engine
