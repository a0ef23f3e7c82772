#pragma once

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace tf {

// Pictures for the framework's interface, painted once per look and shared: the rounded panels,
// buttons and pills of its panels and widgets. Sizes are in canvas units, one pixel each.
class UIArt {
public:
    // A rounded rectangle with an optional rim inside its edge and a lighter top half for depth.
    static engine::PicturePtr Rounded(engine::Vec2 size, float radius, engine::Color fill,
                                      engine::Color rim = engine::Color::Clear(), float rimWidth = 0);
    // A filled circle with an optional rim, for switches, coins and dots.
    static engine::PicturePtr Disc(float diameter, engine::Color fill,
                                   engine::Color rim = engine::Color::Clear(), float rimWidth = 0);
};

} // namespace tf
