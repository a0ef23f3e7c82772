/*
 * Answers 3D ray queries by testing each collider that the running PhysicsWorld lists, with no
 * spatial index, so the cost grows with their number. The single-hit query runs the full one and
 * keeps its first result.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Context.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace tf::engine {

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> hits;
    auto* physics = Context::Current().FindSystem<PhysicsWorld>();
    // Intersect's result is compared and reported as a distance, which holds only for a unit
    // direction. One that normalizes to zero gives no hits.
    Ray unit{ray.origin, ray.direction.Normalized()};
    if (!physics || unit.direction == Vec3{}) return hits;
    for (auto* collider : physics->Colliders3D())
        if (auto distance = collider->Intersect(unit); distance && *distance <= maxDistance)
            hits.push_back({collider, unit.GetPoint(*distance), *distance});
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance) {
    auto hits = RaycastAll(ray, maxDistance);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

} // namespace tf::engine
