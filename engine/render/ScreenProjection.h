#pragma once

#include "engine/core/Math.h"

namespace tf::engine {

class Camera;

// The main camera's world-to-view mapping, taken once per frame so renderers need not ask the camera
// for every point. Matches Camera::WorldToScreenPoint.
class ScreenProjection {
public:
    ScreenProjection(const Camera& camera, Vec2 viewSize);

    Vec2 ToScreen(Vec3 world) const;
    // View pixels per world unit.
    float PixelsPerUnit() const { return pixelsPerUnit; }
    Vec2 ViewSize() const { return viewSize; }

private:
    Vec3 position;
    Quat inverseRotation;
    Vec2 viewSize;
    float pixelsPerUnit;
};

} // namespace tf::engine
