/*
 * Keeps pressed and hovered flags from the pointer events and shows the resulting state as a tint
 * on the target graphic. The events, OnDisable and LateUpdate all go through ApplyLook, which asks
 * CurrentState afresh, as the state itself is not stored. A subclass that overrides Awake or a
 * pointer handler needs to call the base one to keep this going.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace tf::engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyLook();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

SelectionState Selectable::CurrentState() const {
    // The order decides: disabled hides a press, and a press hides hovering.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed) return SelectionState::Pressed;
    return hovered ? SelectionState::Highlighted : SelectionState::Normal;
}

// Every frame, for the canvas groups above that switch it on or off; a frame nobody sees needs no look.
void Selectable::LateUpdate() {
    if (Context::Current().Presents()) ApplyLook();
}

void Selectable::ApplyLook() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    switch (CurrentState()) {
    case SelectionState::Normal:
        graphic->tint = colors.normal;
        break;
    case SelectionState::Highlighted:
        graphic->tint = colors.highlighted;
        break;
    case SelectionState::Pressed:
        graphic->tint = colors.pressed;
        break;
    case SelectionState::Disabled:
        graphic->tint = colors.disabled;
        break;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed = true;
    ApplyLook();
}

// Clears the press even when the widget was switched off meanwhile, so it can't stay behind.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed = false;
    ApplyLook();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Recorded even while not interactable, so a widget switched on under the pointer shows as
    // highlighted.
    hovered = true;
    ApplyLook();
    if (IsInteractable()) onPointerEnter.Raise();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered = false;
    ApplyLook();
}

// Without the reset, a widget enabled again would still show its old press or hover.
void Selectable::OnDisable() {
    pressed = hovered = false;
    ApplyLook();
}

} // namespace tf::engine
