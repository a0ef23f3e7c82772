#pragma once

#include "engine/physics/Collider.h"

namespace tf::engine {

// A box in the object's space: it turns and scales with the object.
class BoxCollider : public Collider {
public:
    Vec3 center;
    Vec3 size = Vec3::One();

    std::optional<float> Intersect(const Ray& ray) const override;
};

} // namespace tf::engine
