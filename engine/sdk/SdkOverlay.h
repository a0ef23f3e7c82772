#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace tf::engine {

// The stand-ins' own screens (adverts, the store's dialog, the debug console) are drawn like a
// platform's native views: on root canvases of their own in front of the game's, kept across scene
// loads. Elements sit at an anchor point of their parent, with a size and an offset in canvas units.
class SdkOverlay {
public:
    // Front to back: the banner under the game's notices and loading screen, everything else over them.
    static constexpr int BannerOrder = 850;
    static constexpr int AdvertOrder = 1100;
    static constexpr int StoreOrder = 1200;
    static constexpr int ConsoleOrder = 1300;

    // A root canvas on an object that survives scene loads; the scene's event system clicks it.
    static Canvas& MakeCanvas(const std::string& name, int sortingOrder);
    static Image& Box(Transform& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at,
                      Color color);
    // A box over the whole parent that takes every press on it.
    static Image& Cover(Transform& parent, Color color);
    static Text& Label(Transform& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at,
                       const std::string& text, float fontSize, Color color = Color::White());
    static engine::Button& PushButton(Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
                                      Vec2 at, const std::string& caption, Color fill);
};

} // namespace tf::engine
