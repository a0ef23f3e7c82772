#pragma once

#include "engine/core/Component.h"
#include "engine/render/Camera.h"

#include <optional>

namespace tf::engine {

class PhysicsWorld;

// A 3D shape that rays can hit (no dynamics), for picking world objects through the camera. It counts
// while it is enabled on an active object.
class Collider : public Component {
public:
    // Distance along the ray (unit direction) to where it enters the shape; none when the ray misses or
    // starts inside.
    virtual std::optional<float> Intersect(const Ray& ray) const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    PhysicsWorld* physics = nullptr;
};

} // namespace tf::engine
