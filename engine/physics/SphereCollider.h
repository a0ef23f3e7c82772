#pragma once

#include "engine/physics/Collider.h"

namespace tf::engine {

// A sphere around a point of the object; its radius grows with the object's largest scale.
class SphereCollider : public Collider {
public:
    Vec3 center;
    float radius = 0.5f;

    std::optional<float> Intersect(const Ray& ray) const override;
};

} // namespace tf::engine
