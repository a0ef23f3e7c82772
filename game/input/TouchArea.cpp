/*
 * Turns the engine's pointer into a press and release pair for one collider. The pressed flag ties
 * the two together: a release is raised only after a press that began here.
 */
#include "game/input/TouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"

namespace tf {

TouchArea* TouchArea::At(engine::Vec2 screen) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return nullptr;
    auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(screen));
    if (!hit) return nullptr;
    // If the nearest collider has no switched-on area the answer is null; areas behind it are not
    // searched.
    auto* area = hit->collider->GetComponent<TouchArea>();
    return area && area->IsActiveAndEnabled() ? area : nullptr;
}

void TouchArea::Update() {
    const engine::Input& input = engine::Engine::Current().input;
    if (input.GetPointerDown() && !pressed && At(input.PointerPosition()) == this) {
        pressed = true;
        onTouched.Raise();
    }
    if (input.GetPointerUp() && pressed) {
        pressed = false;
        onReleased.Raise();
    }
}

void TouchArea::OnDisable() {
    if (!pressed) return;
    pressed = false;
    onReleased.Raise();
}

} // namespace tf
