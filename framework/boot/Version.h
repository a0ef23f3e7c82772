#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

// An application version of two to four dot-separated numbers (major, minor, build, revision).
// Versions compare number by number from the left, and a missing number ranks below any present one,
// so 1.2 is older than 1.2.0.
struct Version {
    std::vector<int> Components;

    // Empty for anything but two to four non-negative numbers joined by dots.
    static std::optional<Version> Parse(std::string_view text);
    // The numbers it has, joined by dots.
    std::string ToString() const;

    auto operator<=>(const Version&) const = default;
    bool operator==(const Version&) const = default;
};

} // namespace tf
