#pragma once

#include "engine/core/Event.h"
#include "framework/data/LanguageDefinition.h"

#include <functional>
#include <string>
#include <vector>

namespace tf {

// Which language the game shows. The code saved under "language" wins while it names a configured
// language; otherwise the device language picks the first entry made for it, else the first entry
// is used. That fallback is worked out on every read and never saved, so the game follows the device
// until a language is chosen.
class LocalizationService {
public:
    static constexpr const char* LanguageKey = "language";
    // Spoken when no language is configured at all.
    static constexpr const char* DefaultLanguage = "en";

    using OnLanguageChange = std::function<void()>;
    using LanguagesSource = std::function<std::vector<LanguageDefinition>()>;

    // Raised when the player picks another language; the running engine's.
    static engine::Event<>& onLanguageChange();

    // Takes the offered languages (the game configuration's list, asked for on every read) and makes
    // the data loader read the texts of CurrentLanguage.
    static void Install(LanguagesSource languages);

    static std::string CurrentLanguage();
    // Saves the code, reloads the texts and tells the labels.
    static void SetCurrentLanguage(const std::string& code);
};

} // namespace tf
