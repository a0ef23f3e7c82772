/*
 * Connects the camera controller's taps and drags to the selectables under the pointer. Taps and
 * holds lead to TrySelect, which picks the first hit that can be selected. Drags lead through
 * OnDrag to ReplaceDrag, which records the object and takes control from the camera until
 * DisableDrag gives it back. While a drag lasts, Update moves the object each frame or ends the
 * drag.
 */
#include "framework/selection/InputSelection.h"

#include "engine/physics/Physics.h"
#include "engine/runtime/Engine.h"
#include "framework/camera/CameraController.h"
#include "framework/camera/ICameraHighlight.h"
#include "framework/camera/InputUtils.h"
#include "framework/selection/GroundRay.h"

namespace tf {

namespace {
// The dragged object floats this far above the ground, towards the camera.
constexpr float kDragLift = 1;
} // namespace

void InputSelection::AwakeSingleton() {
    // The controller has to exist by now, since the connections are made only here.
    CameraController* camera = CameraController::Instance();
    if (!camera) return;
    tapUp = camera->onTapUp.Add(this, [this] { TrySelect(); });
    tapHold = camera->onTapHoldDown.Add(this, [this] { TrySelect(); });
    dragStart = camera->onDrag.Add(this, [this] { OnDrag(); });
    dragEnd = camera->onDragEnd.Add(this, [this] { DisableDrag(); });
}

bool InputSelection::IsSelected(const engine::GameObject* object) const {
    return object && currentSelection && &currentSelection->GetGameObject() == object;
}

bool InputSelection::IsSelected(const InputSelectable* selectable) const {
    return selectable && currentSelection.Get() == selectable;
}

std::vector<InputSelectable*> InputSelection::GetAllInputSelectables() {
    std::vector<InputSelectable*> found;
    if (Utils::IsOnUI()) return found;
    auto pointer = GroundRay::PointerRay();
    if (!pointer) return found;
    ray = *pointer;
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray))
        if (auto* selectable = hit.collider->GetComponent<InputSelectable>()) found.push_back(selectable);
    return found;
}

void InputSelection::TrySelect() {
    if (DisableSelection) return;
    auto candidates = GetAllInputSelectables();
    CameraController* camera = CameraController::Instance();
    if (camera && camera->IsDragging()) return;
    for (InputSelectable* candidate : candidates) {
        if (!candidate->CanSelect()) continue;
        if (currentSelection.Get() != candidate) Deselect();
        // Set before Select, because a one-shot object calls Deselect from inside it and that
        // needs the selection in place.
        currentSelection = candidate;
        candidate->Select();
        onSelect.Raise(candidate);
        return;
    }
    // Hits that all refuse selection leave the old one standing. An empty list, which a tap over
    // the interface also gives, clears it.
    if (candidates.empty()) Deselect();
}

void InputSelection::Deselect() {
    InputSelectable* selected = currentSelection.Get();
    if (!selected) return;
    selected->Deselect();
    onDeSelect.Raise(selected);
    // Cleared last, so that during both calls above CurrentSelection still gives the object being
    // dropped.
    currentSelection.Reset();
}

void InputSelection::OnDrag() {
    if (DisableSelection) return;
    InputSelectable* draggable = nullptr;
    for (InputSelectable* candidate : GetAllInputSelectables())
        if (candidate->CanDrag) {
            draggable = candidate;
            break;
        }
    // Also called with null: a drag that starts on no draggable object drops the selection and
    // ends a running drag.
    ReplaceDrag(draggable);
}

void InputSelection::ReplaceDrag(InputSelectable* selectable) {
    Deselect();
    // Has to come before disableControl is remembered below. With the old drag still running, the
    // value saved would be the true set by that drag, and the camera would stay off after the new
    // one.
    DisableDrag();
    if (!selectable) return;
    if (selectable->CanDrag) {
        currentDrag = selectable;
        if (CameraController* camera = CameraController::Instance()) {
            cameraControlDisabled = camera->disableControl;
            camera->disableControl = true; // the finger moves the object, not the camera
        }
        onDragStart.Raise(selectable);
    }
    selectable->DragStart();
}

void InputSelection::DisableDrag() {
    InputSelectable* dragged = currentDrag.Get();
    if (!dragged) return;
    dragged->DragEnd();
    onDragEnd.Raise(dragged);
    currentDrag.Reset();
    // Back to what it was before the drag: a control switched off by someone else stays off.
    if (CameraController* camera = CameraController::Instance())
        camera->disableControl = cameraControlDisabled;
}

bool InputSelection::IsCameraHighlightAnimating() {
    ICameraHighlight* highlight = ICameraHighlight::Find();
    return highlight && highlight->IsAnimating();
}

void InputSelection::Update() {
    InputSelectable* dragged = currentDrag.Get();
    if (!dragged) return; // nothing else runs without a drag
    // Either can become true in the middle of a drag, so both are tested on each frame.
    if (DisableSelection || IsCameraHighlightAnimating())
        DisableDrag();
    else
        FollowPointer(*dragged);
}

void InputSelection::FollowPointer(InputSelectable& dragged) {
    auto pointer = GroundRay::PointerRay();
    if (!pointer) return;
    ray = *pointer;
    auto distance = GroundRay::GroundDistance(ray);
    if (!distance) return;
    // Stepping back along the ray, to 9 when the ground is at 10, keeps the object under the
    // pointer. The height gained equals the lift only when the ray meets the ground at a right
    // angle.
    dragged.GetTransform().SetPosition(ray.GetPoint(*distance - kDragLift));
    dragged.DragUpdate();
}

} // namespace tf
