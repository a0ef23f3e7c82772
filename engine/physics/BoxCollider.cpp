#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <limits>

namespace tf::engine {

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    // In the object's space the box is axis-aligned; the map is affine, so distances along the ray carry
    // over.
    const Transform& t = GetTransform();
    Vec3 origin = t.InverseTransformPoint(ray.origin);
    Vec3 step = t.InverseTransformPoint(ray.origin + ray.direction) - origin;
    Vec3 low = center - size * 0.5f, high = center + size * 0.5f;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {step.x, step.y, step.z};
    const float lo[3] = {low.x, low.y, low.z}, hi[3] = {high.x, high.y, high.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float a = (lo[axis] - o[axis]) / d[axis], b = (hi[axis] - o[axis]) / d[axis];
        enter = std::max(enter, std::min(a, b));
        exit = std::min(exit, std::max(a, b));
    }
    if (exit < enter || enter < 0) return std::nullopt;
    return enter;
}

} // namespace tf::engine
