/*
 * Answers from one shared pinned moment when there is one, else from the system clock; a pinned
 * clock stands still until Set or Advance moves it.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace tf::engine {

std::optional<Clock::TimePoint>& Clock::Fixed() {
    static std::optional<TimePoint> fixed;
    return fixed;
}

std::chrono::minutes& Clock::FixedOffset() {
    static std::chrono::minutes offset{0};
    return offset;
}

Clock::TimePoint Clock::Now() {
    return Fixed() ? *Fixed() : std::chrono::system_clock::now();
}

std::chrono::minutes Clock::LocalOffset() {
    if (Fixed()) return FixedOffset();
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff counts seconds east of UTC, so 19800 becomes 330 minutes.
    return std::chrono::minutes{local.tm_gmtoff / 60};
}

void Clock::Set(TimePoint fixed, std::chrono::minutes offset) {
    Fixed() = fixed;
    FixedOffset() = offset;
}

void Clock::Advance(std::chrono::system_clock::duration by) {
    // An unpinned clock is first frozen at the present moment, which gives the addition a base.
    if (!Fixed()) Fixed() = std::chrono::system_clock::now();
    *Fixed() += by;
}

void Clock::UseSystem() {
    Fixed().reset();
}

} // namespace tf::engine
