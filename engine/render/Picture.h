#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tf::engine {

// One pixel, straight (not premultiplied) alpha, bytes in R, G, B, A order.
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 From(Color c);
    Color ToColor() const;
};

// A picture in memory, drawn by code. Row 0 is the top row. Backends turn it into a texture the first
// time it is drawn, so its size and pixels are known without a display; change the pixels before that,
// not after.
class Picture {
public:
    Picture(int width, int height, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f});
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    Picture(Picture&&) = default;
    Picture& operator=(Picture&&) = default;

    int Width() const { return width; }
    int Height() const { return height; }
    // Size in world units when drawn at scale 1.
    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // Where the transform's position sits, (0, 0) bottom left to (1, 1) top right.
    Vec2 Pivot() const { return pivot; }

    Rgba8 At(int x, int y) const { return Pixels()[Index(x, y)]; }
    void Set(int x, int y, Rgba8 p) { Pixels()[Index(x, y)] = p; }
    // Made on first use, painted by the recipe given to PaintOnFirstUse or else transparent, so a
    // picture that is never drawn or read never pays for its pixels.
    const std::vector<Rgba8>& Pixels() const {
        if (pixels.empty()) MakePixels();
        return pixels;
    }
    std::vector<Rgba8>& Pixels() {
        if (pixels.empty()) MakePixels();
        return pixels;
    }
    // `paint` makes a picture of this size; its pixels become this one's when they are first used.
    void PaintOnFirstUse(std::function<Picture()> paint);

    // Never reused by another picture, so backends can key their textures on it.
    uint64_t Id() const { return id; }

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width) + x; }
    void MakePixels() const;

    int width;
    int height;
    float pixelsPerUnit;
    Vec2 pivot;
    uint64_t id;
    mutable std::vector<Rgba8> pixels;
    mutable std::function<Picture()> paintLater;
};

using PicturePtr = std::shared_ptr<const Picture>;

} // namespace tf::engine
