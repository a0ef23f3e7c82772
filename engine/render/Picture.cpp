/*
 * Holds a picture's size from the start and makes its pixels on first use.
 */
#include "engine/render/Picture.h"

#include <algorithm>
#include <utility>

namespace tf::engine {

namespace {
uint64_t nextId = 1;

// Adding a half rounds to nearest: 0.5 becomes 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

Rgba8 Rgba8::From(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color Rgba8::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// At least one pixel each way, because an empty buffer means not made yet.
Picture::Picture(int w, int h, float ppu, Vec2 p)
    : width(std::max(w, 1)), height(std::max(h, 1)), pixelsPerUnit(ppu > 0 ? ppu : 100), pivot(p),
      id(nextId++) {}

void Picture::PaintOnFirstUse(std::function<Picture()> paint) {
    paintLater = std::move(paint);
}

void Picture::MakePixels() const {
    // Taking the recipe out first means it runs once.
    if (auto paint = std::exchange(paintLater, nullptr)) pixels = std::move(paint().pixels);
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
}

} // namespace tf::engine
