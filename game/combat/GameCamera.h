#pragma once

#include "engine/core/Math.h"

namespace tf::engine {
class Camera;
}

namespace tf {

// The game camera as hits and effects see it: the camera controller's, else the engine's main camera,
// kept once found because hits ask for it many times per step.
class GameCamera {
public:
    // nullptr when the scene has no enabled camera.
    static engine::Camera* Get();
    // In the camera's view widened by 0.1 on every side, in front of it; nothing is visible without a
    // camera.
    static bool IsVisible(engine::Vec3 worldPosition);
};

} // namespace tf
