/*
 * Decides which language the game's texts use and switches it on request. Install supplies the
 * list of languages on offer and gives DataLoader the function that answers for the current one.
 * That answer is worked out anew on each call: the saved choice first, then the device's language,
 * then the first on the list.
 */
#include "framework/localization/LocalizationService.h"

#include "engine/core/Context.h"
#include "framework/data/DataLoader.h"
#include "framework/localization/DeviceLanguage.h"
#include "framework/save/Database.h"

#include <algorithm>

namespace tf {

namespace {

LocalizationService::LanguagesSource& Languages() {
    static LocalizationService::LanguagesSource languages;
    return languages;
}

struct LanguageChange {
    engine::Event<> event;
};

} // namespace

engine::Event<>& LocalizationService::onLanguageChange() {
    // The event belongs to the current engine context, so listeners of one context do not hear
    // another's changes.
    return engine::Context::Current().Owned<LanguageChange>().event;
}

void LocalizationService::Install(LanguagesSource languages) {
    Languages() = std::move(languages);
    DataLoader::SetLanguageSource(&CurrentLanguage);
}

std::string LocalizationService::CurrentLanguage() {
    std::vector<LanguageDefinition> languages =
        Languages() ? Languages()() : std::vector<LanguageDefinition>{};
    if (languages.empty()) return DefaultLanguage;

    std::string saved = Database::Instance().GetData(LanguageKey, "");
    auto named = [&](const LanguageDefinition& l) { return l.Code == saved; };
    // A saved code counts only while it is still on the list; a language since withdrawn falls
    // through to the device's.
    if (!saved.empty() && std::any_of(languages.begin(), languages.end(), named)) return saved;

    std::string device = DeviceLanguage::Get();
    auto spoken = [&](const LanguageDefinition& l) { return l.SystemLanguage == device; };
    auto match = std::find_if(languages.begin(), languages.end(), spoken);
    return match != languages.end() ? match->Code : languages.front().Code;
}

void LocalizationService::SetCurrentLanguage(const std::string& code) {
    // The order matters: the code is saved first because the reload asks for the current language,
    // and listeners are told last so that they find the new texts.
    Database::Instance().SetData(LanguageKey, code, true);
    // A loader made later reads the new language anyway.
    if (DataLoader::Exists()) DataLoader::Instance().ReloadLocalizationData();
    onLanguageChange().Raise();
}

} // namespace tf
