/*
 * Tests a world point against the game camera's viewport, in which the visible picture spans 0 to
 * 1 on x and y.
 */
#include "framework/visuals/Visibility.h"

#include "engine/render/Camera.h"
#include "framework/contextui/ContextUIController.h"

namespace tf::Utils {

namespace {
constexpr float kMargin = 0.1f;
}

bool IsVisible(engine::Vec3 worldPos) {
    engine::Camera* camera = ContextUIController::GameCamera();
    if (!camera) return false;
    engine::Vec3 v = camera->WorldToViewportPoint(worldPos);
    // With the margin, x = 1.05 still passes.
    return v.x > -kMargin && v.x < 1 + kMargin && v.y > -kMargin && v.y < 1 + kMargin && v.z > -kMargin;
}

} // namespace tf::Utils
