/*
 * Both Localize overloads look the key up through DataLoader and hand the result to Show, which
 * writes it only when the key was found and a label exists. Awake takes that path once, then
 * subscribes it to later language changes.
 */
#include "framework/localization/LocalizedLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/data/DataLoader.h"
#include "framework/localization/LocalizationService.h"

namespace tf {

void LocalizedLabel::Awake() {
    if (Key.empty()) return;
    Localize(Key);
    languageChange = LocalizationService::onLanguageChange().Add([this] { Localize(Key); });
}

void LocalizedLabel::Localize(std::string_view key) {
    std::string value;
    Show(DataLoader::Instance().TryGetLocalized(key, value), value);
}

void LocalizedLabel::Localize(std::string_view key, const std::vector<std::string>& args) {
    std::string value;
    Show(DataLoader::Instance().TryGetLocalized(key, value, args), value);
}

void LocalizedLabel::Show(bool found, const std::string& value) {
    if (!found) return;
    if (engine::Text* label = Label()) label->text = value;
}

engine::Text* LocalizedLabel::Label() {
    // A label found here is kept in Text for later calls. With none, the error is logged at each
    // call and Show writes nothing.
    if (!Text) Text = GetComponent<engine::Text>();
    if (!Text) engine::Log::Error("LocalizedLabel: '{}' has no text label", GetGameObject().Name());
    return Text.Get();
}

} // namespace tf
