/*
 * Finds the camera that hits and effects measure against, and tests world points against its
 * widened view.
 */
#include "game/combat/GameCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/camera/CameraController.h"

namespace tf {

engine::Camera* GameCamera::Get() {
    static engine::Ref<engine::Camera> cached;
    engine::Camera* camera = cached.Get();
    // A cached camera that is gone or disabled fails this test, and the search below runs again.
    if (camera && camera->IsActiveAndEnabled()) return camera;
    CameraController* controller = CameraController::Instance();
    camera = controller ? controller->GetCamera() : nullptr;
    if (!camera) camera = engine::Camera::Main();
    cached = camera;
    return camera;
}

bool GameCamera::IsVisible(engine::Vec3 worldPosition) {
    engine::Camera* camera = Get();
    if (!camera) return false;
    engine::Vec3 v = camera->WorldToViewportPoint(worldPosition);
    // Viewport coordinates run from 0 to 1 across the view, so x = 1.05 still counts and x = 1.2
    // does not.
    return v.x > -0.1f && v.x < 1.1f && v.y > -0.1f && v.y < 1.1f && v.z > -0.1f;
}

} // namespace tf
