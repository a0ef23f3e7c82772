/*
 * Finds where a ray enters a sphere from the quadratic for its distance to the centre, assuming a
 * direction of unit length.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace tf::engine {

std::optional<float> SphereCollider::Intersect(const Ray& ray) const {
    const Transform& t = GetTransform();
    Vec3 scale = t.LossyScale();
    float r = radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    Vec3 m = ray.origin - t.TransformPoint(center);
    float b = Vec3::Dot(m, ray.direction);
    float c = Vec3::Dot(m, m) - r * r;
    if (c < 0) return std::nullopt; // starts inside
    float disc = b * b - c;
    // From outside, a positive b means the ray points away from the centre; a negative disc means
    // it passes by.
    if (b > 0 || disc < 0) return std::nullopt;
    // The smaller root is the entry: a centre 5 ahead and radius 1 give b = -5, c = 24, disc = 1
    // and so 4.
    return -b - std::sqrt(disc);
}

} // namespace tf::engine
