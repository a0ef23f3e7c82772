#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Picture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <string>

namespace tf {

// Builds interface elements in code, as the editor would have laid them out. Elements are placed at
// an anchor point of their parent (which is also their pivot), with a size and an offset from that
// point in canvas units.
class UIBuilder {
public:
    // The scene's root canvas (tagged "Canvas", at the phone reference resolution) and, when the
    // scene has none yet, its event system.
    static engine::Canvas* RootCanvas(const std::string& name = "Canvas");

    static engine::RectTransform* Element(const std::string& name, engine::Transform& parent,
                                          engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 at = {});
    // Filling the parent, inset by a margin on every side.
    static engine::RectTransform* Stretched(const std::string& name, engine::Transform& parent,
                                            float margin = 0);
    static engine::Image* Image(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                                engine::Vec2 size, engine::Vec2 at, engine::Color color,
                                engine::PicturePtr sprite = nullptr);
    static engine::Text* Label(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                               engine::Vec2 size, engine::Vec2 at, const std::string& text, float fontSize,
                               engine::Color color = engine::Color::White());
    // A rounded button with a caption, whose clicks and hovers play the button sounds.
    static engine::Button* Button(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                                  engine::Vec2 size, engine::Vec2 at, const std::string& caption,
                                  engine::Color fill);
    // The button sounds on a button made some other way.
    static void WireSounds(engine::Button& button);
    // An on/off switch with its caption on the left.
    static engine::Toggle* Switch(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                                  engine::Vec2 size, engine::Vec2 at, const std::string& caption);
};

} // namespace tf
