#pragma once

#include "engine/render/Camera.h"

#include <limits>
#include <optional>
#include <vector>

namespace tf::engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    float distance = 0;
};

// Ray casts against the 3D colliders of the running engine.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity);
    // Every hit within maxDistance, nearest first; equal distances keep the order the colliders were enabled.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity);
};

} // namespace tf::engine
