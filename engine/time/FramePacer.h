#pragma once

#include <chrono>

namespace tf::engine {

// Holds frames to a steady rate where no display's vsync does: each frame ends at a deadline one
// period after the previous deadline, so a sleep's rounding never adds up (whole-millisecond sleeps
// make 60 Hz into 62.5 Hz) and over many frames the average period is the one asked for. A frame that
// ran late moves the deadline on instead of hurrying the frames after it.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kStall{250};

    // Waits until a deadline; false when something woke it sooner.
    using Wait = bool (*)(Clock::time_point deadline);
    static bool Sleep(Clock::time_point deadline);

    // Waits until this frame's deadline; the seconds since the previous call. A wait that is woken
    // early starts the frame at once, and the following deadlines count from it.
    double Pace(double periodSeconds, Wait wait = Sleep);
    // The seconds since the previous call, without waiting (the display paces the frames).
    double Elapsed();
    // The seconds since the previous call, without counting this as one.
    double SinceLast() const;

private:
    double Measure();

    Clock::time_point last{};
    Clock::time_point deadline{};
};

} // namespace tf::engine
