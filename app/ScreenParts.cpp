/*
 * Holds the small helpers for screen texts, pictures and labels. The text helpers ask the
 * DataLoader at the moment of the call, so the localised texts must be loaded first. Picture and
 * Caption let UIBuilder make the element, then set what its calls do not take, and return it for
 * further changes.
 */
#include "app/ScreenParts.h"

#include "framework/data/DataLoader.h"
#include "framework/ui/UIBuilder.h"

namespace tf::app {

PanelCaptions LocalizedCaptions() {
    const DataLoader& texts = DataLoader::Instance();
    // Designated initialisers must follow the order of the fields in PanelCaptions, so a new
    // caption goes where its field is declared.
    return {.yes = texts.GetLocalized("UI.Yes"),
            .no = texts.GetLocalized("UI.No"),
            .settings = texts.GetLocalized("UI.Settings"),
            .sound = texts.GetLocalized("UI.Sound"),
            .music = texts.GetLocalized("UI.Music"),
            .vibration = texts.GetLocalized("UI.Vibration"),
            .deleteData = texts.GetLocalized("UI.ResetProgress"),
            .close = texts.GetLocalized("UI.Close")};
}

std::string Localized(const char* key) {
    return DataLoader::Instance().GetLocalized(key);
}

engine::Image* Picture(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                       engine::Vec2 size, engine::Vec2 at, engine::Color color, engine::PicturePtr sprite) {
    engine::Image* image = UIBuilder::Image(name, parent, anchor, size, at, color, std::move(sprite));
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

engine::Text* Caption(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                      engine::Vec2 size, engine::Vec2 at, const std::string& text, float fontSize,
                      engine::Color color, bool bold) {
    engine::Text* label = UIBuilder::Label(name, parent, anchor, size, at, text, fontSize, color);
    label->bold = bold;
    return label;
}

} // namespace tf::app
