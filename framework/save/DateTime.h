#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

// A moment with the local offset from UTC it was taken in. Saved as ISO 8601 text with a
// seven-digit fraction and the offset: "2024-03-09T14:05:00.1234567+01:00".
struct DateTime {
    std::chrono::system_clock::time_point utc;
    std::chrono::minutes offset{0};

    // Now in local time, from the engine's settable clock.
    static DateTime Now();
    static std::optional<DateTime> Parse(std::string_view text);

    std::string ToString() const;
    // Local time as 100-nanosecond ticks since 0001-01-01 00:00.
    int64_t Ticks() const;

    bool operator==(const DateTime&) const = default;
};

void to_json(nlohmann::json& j, const DateTime& d);
void from_json(const nlohmann::json& j, DateTime& d);

} // namespace tf
