/*
 * Finds where a ray meets a plane by solving the plane equation along the ray.
 */
#include "engine/physics/Plane.h"

#include <cmath>
#include <limits>

namespace tf::engine {

std::optional<float> Plane::Raycast(const Ray& ray) const {
    float along = Vec3::Dot(ray.direction, normal);
    if (std::abs(along) < std::numeric_limits<float>::epsilon()) return std::nullopt;
    // With normal (0, 1, 0) and distance 0, a ray from height 5 pointing straight down gives -5 /
    // -1 = 5.
    return -(Vec3::Dot(ray.origin, normal) + distance) / along;
}

} // namespace tf::engine
