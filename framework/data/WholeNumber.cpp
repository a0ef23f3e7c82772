/*
 * Checks a JSON number before it becomes an int, branching on how the library stored it: float,
 * unsigned or signed. Both the fraction check and the range check throw through Fail, so in these
 * branches out keeps its old value on failure.
 */
#include "framework/data/WholeNumber.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace tf {

namespace {

using Limits = std::numeric_limits<int>;

[[noreturn]] void Fail(const nlohmann::json& value, const std::string& rule) {
    constexpr int kTypeError = 302;
    throw nlohmann::json::type_error::create(kTypeError, fmt::format("{}, but is {}", rule, value.dump()),
                                             &value);
}

void CheckRange(const nlohmann::json& value, bool fits) {
    if (!fits) Fail(value, fmt::format("must be from {} to {}", Limits::min(), Limits::max()));
}

} // namespace

void GetWholeNumber(const nlohmann::json& value, int& out) {
    if (value.is_number_float()) {
        double number = value.get<double>();
        if (number != std::floor(number)) Fail(value, "must be a whole number");
        // Tested while still a double, because converting one outside the range of int is
        // undefined. 2.0 gets through and gives 2.
        CheckRange(value, number >= Limits::min() && number <= Limits::max());
        out = static_cast<int>(number);
    } else if (value.is_number_unsigned()) {
        // This branch must precede the is_number_integer one, which also accepts unsigned values:
        // read as int64_t, a huge one could turn negative.
        CheckRange(value, value.get<uint64_t>() <= uint64_t{Limits::max()});
        out = value.get<int>();
    } else if (value.is_number_integer()) {
        auto number = value.get<int64_t>();
        CheckRange(value, number >= Limits::min() && number <= Limits::max());
        out = static_cast<int>(number);
    } else {
        value.get_to(out); // the library's own message for a string, a list, ...
    }
}

} // namespace tf
