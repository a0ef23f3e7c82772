#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace tf::engine {
class Text;
}

namespace tf {

// Puts the localised text of Key into the text label on its object when created, and again after
// every language change. A label with an empty key is left as designed and listens to nothing; code
// fills it through Localize.
class LocalizedLabel : public engine::Component {
public:
    explicit LocalizedLabel(std::string key = {}) : Key(std::move(key)) {}

    std::string Key;
    engine::Ref<engine::Text> Text; // found on the object when unset

    // The label shows the key's text; a key missing from the sheet leaves it as it was (the lookup logs
    // the key).
    void Localize(std::string_view key);
    // The same with the arguments in the text's numbered placeholders.
    void Localize(std::string_view key, const std::vector<std::string>& args);

    void Awake() override;

private:
    engine::Text* Label();
    void Show(bool found, const std::string& value);

    engine::ScopedConnection languageChange;
};

} // namespace tf
