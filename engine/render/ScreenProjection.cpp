/*
 * Maps world points to view pixels from camera values copied at construction; later camera moves
 * don't show.
 */
#include "engine/render/ScreenProjection.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace tf::engine {

// orthographicSize is half the view's height: 5 in 600 pixels gives 60 per unit.
ScreenProjection::ScreenProjection(const Camera& camera, Vec2 size)
    : position(camera.GetTransform().Position()), inverseRotation(camera.GetTransform().Rotation().Inverse()),
      viewSize(size),
      pixelsPerUnit(camera.orthographicSize > 0 ? size.y / (2 * camera.orthographicSize) : 0) {}

Vec2 ScreenProjection::ToScreen(Vec3 world) const {
    Vec3 local = inverseRotation * (world - position);
    return {local.x * pixelsPerUnit + viewSize.x / 2, local.y * pixelsPerUnit + viewSize.y / 2};
}

} // namespace tf::engine
