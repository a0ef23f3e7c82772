#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace tf {

// One offered language. SystemLanguage is the device language that picks it ("English", "French").
struct LanguageDefinition {
    std::string Name;
    std::string SystemLanguage;
    std::string Code;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LanguageDefinition, Name, SystemLanguage, Code)

} // namespace tf
