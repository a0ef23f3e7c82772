#pragma once

#include "engine/render/Picture.h"

#include <vector>

namespace tf::engine {

// Pictures redrawn on the CPU as a backend will show them, for backends that copy pixels faster than
// they scale or turn them. Pixel rows run from the top.
class Resample {
public:
    // One of the eight upright images of a picture: bit 0 when its x runs vertically on screen, bit 1
    // when its x runs left or down, bit 2 when its y runs down or left.
    static std::vector<Rgba8> Oriented(const Picture& picture, int orientation, int& width, int& height);
    // Shrinking averages the pixels each output pixel covers, growing blends the nearest; alpha is
    // premultiplied throughout, so transparent pixels leave no dark fringe.
    static std::vector<Rgba8> Resized(const std::vector<Rgba8>& pixels, int width, int height, int outWidth,
                                      int outHeight);
    // Turned anticlockwise on screen into a box that holds it, with a transparent margin; mirrored
    // turns the picture's y axis the other way.
    static std::vector<Rgba8> Turned(const std::vector<Rgba8>& pixels, int width, int height, float degrees,
                                     bool mirrored, int& outWidth, int& outHeight);
};

} // namespace tf::engine
