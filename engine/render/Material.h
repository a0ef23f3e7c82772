#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace tf::engine {

// How a sprite is shaded beyond its colour. Renderers share materials by pointer; a flash copies one,
// changes the copy and hands the original back when it is done.
struct Material {
    std::string name;
    Color overlay = Color::White();
    float overlayAmount = 0; // 0: the picture as drawn, 1: every covered pixel in the overlay colour
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace tf::engine
