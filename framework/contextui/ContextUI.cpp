/*
 * Ties a widget to a world object and keeps it at that object's screen point. Setup stores what to
 * follow, and each update first checks that the attached object still exists, then repositions the
 * widget if it is visible. A widget without an attached object destroys itself on its next update.
 */
#include "framework/contextui/ContextUI.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "framework/contextui/ContextUIController.h"

namespace tf {

void ContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                      const ContextUIMap& entry) {
    attached = attachedObject;
    pivot = pivotObject;
    data = entry;
    cachedPivotTransform = pivotObject ? pivotObject : attachedObject;
}

void ContextUI::Refresh() {
    if (engine::Engine::Current().Presents())
        UpdateContextUI();
    else
        UpdateUnseen();
}

void ContextUI::Cleanup() {
    // Leave the registry before the next update, or the base update takes the cleared handle for a
    // lost object and destroys the widget.
    attached.Reset();
}

bool ContextUI::IsVisible() const {
    return Container && Container->ActiveSelf();
}

bool ContextUI::IsAttached() const {
    return static_cast<bool>(attached);
}

void ContextUI::UpdateContextUI() {
    ContextUI::UpdateUnseen();
    if (IsAttached() && IsVisible()) UpdatePositioning();
}

void ContextUI::UpdateUnseen() {
    if (!IsAttached()) engine::Destroy(&GetGameObject());
}

bool ContextUI::FollowedPosition(engine::Vec3& out) const {
    // Chosen once in Setup: if the pivot goes, there is no fallback to the attached object.
    engine::GameObject* followed = cachedPivotTransform.Get();
    if (!followed) return false;
    out = followed->GetTransform().Position() + offset;
    return true;
}

void ContextUI::UpdatePositioning() {
    engine::Vec3 world;
    engine::Camera* camera = ContextUIController::GameCamera();
    if (!camera || !FollowedPosition(world)) return;
    engine::Vec3 screen = camera->WorldToScreenPoint(world);
    GetTransform().SetPosition({screen.x - overlapOffsetX, screen.y, 0});
}

} // namespace tf
