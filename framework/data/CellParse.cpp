/*
 * Reads a trimmed sheet cell as an int, float or bool, and gives no value when the text does not
 * fit. Both number types go through ParseNumber, which demands that the whole cell is used up.
 */
#include "framework/data/CellParse.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tf {

namespace {

bool IsSpace(char c) {
    // isspace is undefined for negative values other than EOF, and a plain char may be negative
    // for bytes above 127.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// from_chars takes a minus but not a plus.
std::string_view DropPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars rejects it.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = DropPlus(TrimCell(text));
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12.5" read as an int ends at the
    // dot and is refused. A number out of range is refused through error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string_view TrimCell(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<int> ParseIntCell(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<float> ParseFloatCell(std::string_view text) {
    return ParseNumber<float>(text);
}

std::optional<bool> ParseBoolCell(std::string_view text) {
    text = TrimCell(text);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

} // namespace tf
