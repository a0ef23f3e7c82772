/*
 * Paints the interface's rounded boxes and discs at their exact size and shares them through the
 * picture cache. Each shape builds a key from its look and passes Cached a paint function, which
 * runs only when the cache has no picture under that key.
 */
#include "framework/ui/UIArt.h"

#include "engine/render/PictureCache.h"

#include "engine/render/Painter.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace tf {

using engine::Color;
using engine::Painter;
using engine::Picture;
using engine::PicturePtr;
using engine::Vec2;

namespace {

// Every value that affects the painting must be in the key, or two different looks would share one
// picture; a new parameter belongs here too.
std::string Key(const char* kind, Vec2 size, float radius, Color fill, Color rim, float rimWidth) {
    return fmt::format("{}|{}|{}|{}|{},{},{},{}|{},{},{},{}|{}", kind, size.x, size.y, radius, fill.r, fill.g,
                       fill.b, fill.a, rim.r, rim.g, rim.b, rim.a, rimWidth);
}

// The paint is kept to run when the picture is first drawn: it holds copies, not references.
template <class Paint>
PicturePtr Cached(const std::string& key, Vec2 size, Paint paint) {
    return engine::PictureCache::GetOrCreate("ui|" + key, [size, paint] {
        // Sizes are rounded to whole pixels, with at least one each way: 100.6 becomes 101 and 0.3
        // becomes 1.
        Picture picture(std::max(1, static_cast<int>(std::lround(size.x))),
                        std::max(1, static_cast<int>(std::lround(size.y))));
        paint(picture);
        return picture;
    });
}

// White takes the colour's own alpha, so a fill at 0.75 stays as translucent as before.
Color Lighter(Color c, float amount) {
    return Color::Lerp(c, Color::White().WithAlpha(c.a), amount);
}

} // namespace

PicturePtr UIArt::Rounded(Vec2 size, float radius, Color fill, Color rim, float rimWidth) {
    return Cached(Key("rounded", size, radius, fill, rim, rimWidth), size, [=](Picture& picture) {
        Painter p(picture);
        Vec2 max{static_cast<float>(picture.Width()), static_cast<float>(picture.Height())};
        // Half the shorter side is the limit: a 300 x 100 box asked for radius 80 gets 50.
        float r = std::min(radius, std::min(max.x, max.y) / 2);
        if (rimWidth > 0) {
            p.FillRoundedRect({0, 0}, max, r, rim);
            Vec2 inset{rimWidth, rimWidth};
            // The inner radius shrinks by the rim, 48 to 42 for a rim of 6, which keeps the rim
            // equally wide around the corners.
            p.FillRoundedRect(inset, max - inset, std::max(0.0f, r - rimWidth),
                              Painter::LinearGradient({0, 0}, Lighter(fill, 0.12f), {0, max.y}, fill));
        } else {
            p.FillRoundedRect({0, 0}, max, r,
                              Painter::LinearGradient({0, 0}, Lighter(fill, 0.12f), {0, max.y}, fill));
        }
    });
}

PicturePtr UIArt::Disc(float diameter, Color fill, Color rim, float rimWidth) {
    Vec2 size{diameter, diameter};
    return Cached(Key("disc", size, 0, fill, rim, rimWidth), size, [=](Picture& picture) {
        Painter p(picture);
        float r = static_cast<float>(picture.Width()) / 2;
        Vec2 c{r, r};
        if (rimWidth > 0) p.FillCircle(c, r, rim);
        // A disc of 76 with a rim of 6 has radius 38 and a fill of radius 32 over it.
        p.FillCircle(c, r - rimWidth, Painter::LinearGradient({0, 0}, Lighter(fill, 0.2f), {0, 2 * r}, fill));
    });
}

} // namespace tf
