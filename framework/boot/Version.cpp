/*
 * Converts versions between text and lists of numbers, rejecting malformed text as a whole.
 */
#include "framework/boot/Version.h"

#include <charconv>

namespace tf {

std::optional<Version> Version::Parse(std::string_view text) {
    Version version;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (true) {
        int component = 0;
        // An empty stretch, as in "" or "1.", and a number too large for int both come back as an
        // error. That is tested first, so *at is not read at the end of the text.
        auto [next, error] = std::from_chars(at, end, component);
        // from_chars takes a leading minus, which no version has.
        if (error != std::errc() || *at == '-') return std::nullopt;
        // Leading zeros are lost here: "1.02" is stored as 1 and 2 and prints as "1.2".
        version.Components.push_back(component);
        if (version.Components.size() > 4) return std::nullopt;
        if (next == end) break;
        if (*next != '.') return std::nullopt;
        at = next + 1;
    }
    if (version.Components.size() < 2) return std::nullopt;
    return version;
}

std::string Version::ToString() const {
    std::string text;
    for (int component : Components) {
        if (!text.empty()) text += '.';
        text += std::to_string(component);
    }
    return text;
}

} // namespace tf
