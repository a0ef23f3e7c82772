#pragma once

#include "engine/render/Camera.h"

#include <optional>

namespace tf::engine {

// An endless flat surface: the points p with Dot(normal, p) + distance = 0.
struct Plane {
    Vec3 normal;
    float distance = 0;

    // Distance along the ray to the plane, negative when the plane lies behind its origin; none when
    // the ray runs parallel to it.
    std::optional<float> Raycast(const Ray& ray) const;
};

} // namespace tf::engine
