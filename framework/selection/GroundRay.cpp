/*
 * Turns the pointer's screen position into a camera ray and that into a point on the ground; an
 * empty result at either step ends the chain.
 */
#include "framework/selection/GroundRay.h"

#include "engine/physics/Plane.h"
#include "engine/runtime/Engine.h"
#include "framework/camera/CameraController.h"

namespace tf::GroundRay {

std::optional<engine::Ray> PointerRay() {
    engine::Camera* camera = nullptr;
    if (CameraController* controller = CameraController::Instance()) camera = controller->GetCamera();
    // The fallback when there is no controller or it has no camera.
    if (!camera) camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    return camera->ScreenPointToRay(engine::Engine::Current().input.PointerPosition());
}

std::optional<float> GroundDistance(const engine::Ray& ray) {
    auto distance = engine::Plane{kUp, 0}.Raycast(ray);
    // A ray that starts on the ground, at distance 0, also counts as a miss.
    if (!distance || *distance <= 0) return std::nullopt;
    return distance;
}

std::optional<engine::Vec3> PointerGroundPoint() {
    auto ray = PointerRay();
    if (!ray) return std::nullopt;
    auto distance = GroundDistance(*ray);
    if (!distance) return std::nullopt;
    return ray->GetPoint(*distance);
}

} // namespace tf::GroundRay
