#pragma once

#include <chrono>
#include <optional>

namespace tf::engine {

// Wall-clock date and time; tests pin it to a moment and move it by hand.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // Offset of local time from UTC at the current moment.
    static std::chrono::minutes LocalOffset();
    static void Set(TimePoint fixed, std::chrono::minutes offset = std::chrono::minutes{0});
    static void Advance(std::chrono::system_clock::duration by);
    static void UseSystem();

private:
    static std::optional<TimePoint>& Fixed();
    static std::chrono::minutes& FixedOffset();
};

} // namespace tf::engine
