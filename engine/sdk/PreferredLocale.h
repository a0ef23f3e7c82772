#pragma once

#include <optional>
#include <string>

namespace tf::engine {

struct Locale {
    std::string language; // ISO 639-1, "en"
    std::string country;  // ISO 3166-1, "GB"; empty when the system names none
};

// The system's first preferred locale; nothing when it names none.
std::optional<Locale> PreferredLocale();

} // namespace tf::engine
