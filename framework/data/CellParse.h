#pragma once

#include <optional>
#include <string_view>

namespace tf {

// Sheet cell values, read the same on every device: decimal ints with an optional sign, floats with
// "." and an optional exponent, bools as True/False in any case. Surrounding white space is allowed;
// anything else left over makes the cell unreadable.
std::optional<int> ParseIntCell(std::string_view text);
std::optional<float> ParseFloatCell(std::string_view text);
std::optional<bool> ParseBoolCell(std::string_view text);

std::string_view TrimCell(std::string_view text);

} // namespace tf
