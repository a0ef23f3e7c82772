/*
 * Finds the name of the language to use for this device. An override wins; otherwise the system's
 * preferred locale is looked up in a fixed table, with Chinese handled apart because its name
 * depends on the country as well. Whatever cannot be matched comes back as Unknown, so callers get
 * a name in every case.
 */
#include "framework/localization/DeviceLanguage.h"

#include "engine/sdk/PreferredLocale.h"

#include <string_view>

namespace tf {

namespace {

// A local static is made on first use, so Get and Override work however early they are called.
std::string& Overridden() {
    static std::string language;
    return language;
}

// Several codes may share a name: nb, nn and no all give Norwegian, hr and sr both SerboCroatian.
struct Entry {
    std::string_view iso;
    const char* name;
};

// ISO 639-1 codes of the languages a phone reports, by the names the configuration knows.
constexpr Entry kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},        {"be", "Belarusian"},    {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},        {"de", "German"},
    {"el", "Greek"},      {"en", "English"},       {"es", "Spanish"},       {"et", "Estonian"},
    {"eu", "Basque"},     {"fi", "Finnish"},       {"fo", "Faroese"},       {"fr", "French"},
    {"he", "Hebrew"},     {"hi", "Hindi"},         {"hr", "SerboCroatian"}, {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"is", "Icelandic"},     {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},     {"lt", "Lithuanian"},    {"lv", "Latvian"},       {"nb", "Norwegian"},
    {"nl", "Dutch"},      {"nn", "Norwegian"},     {"no", "Norwegian"},     {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},      {"ru", "Russian"},       {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sr", "SerboCroatian"}, {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
};

std::string NameOf(std::string_view language, std::string_view country) {
    // "zh" is not in the table. With TW, HK or MO it is traditional; any other country, or none,
    // gives simplified.
    if (language == "zh") {
        bool traditional = country == "TW" || country == "HK" || country == "MO";
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (const Entry& entry : kLanguages)
        if (entry.iso == language) return entry.name;
    return DeviceLanguage::Unknown;
}

} // namespace

std::string DeviceLanguage::Get() {
    // The override is returned as given, without a look in the table.
    if (!Overridden().empty()) return Overridden();
    std::optional<engine::Locale> locale = engine::PreferredLocale();
    return locale ? NameOf(locale->language, locale->country) : Unknown;
}

void DeviceLanguage::Override(std::string language) {
    Overridden() = std::move(language);
}

} // namespace tf
