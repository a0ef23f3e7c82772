/*
 * Answers selection and drag calls with events and sounds, and keeps the collider switched on or
 * off along with canSelect.
 */
#include "framework/selection/InputSelectable.h"

#include "framework/audio/AudioController.h"
#include "framework/selection/InputSelection.h"

namespace tf {

void InputSelectable::Awake() {
    if (!Collider) Collider = GetComponent<engine::Collider>();
    if (Collider) Collider->SetEnabled(canSelect);
}

void InputSelectable::Select() {
    if (!CanSelect()) return;
    onSelect.Raise();
    PlaySound(OnSelectSFX);
    // Relies on InputSelection having recorded this object before it calls Select, because its
    // Deselect does nothing without a current selection.
    if (IsOneShot)
        if (InputSelection* selection = InputSelection::Instance()) selection->Deselect();
}

void InputSelectable::SetSelect(bool value) {
    canSelect = value;
    if (Collider) Collider->SetEnabled(value);
    onChangeSelection.Raise(this);
}

void InputSelectable::Deselect() {
    onDeSelect.Raise();
}

void InputSelectable::DragStart() {
    if (!CanDrag) return;
    PlaySound(OnDragSFX);
    onDragStart.Raise();
}

void InputSelectable::DragEnd() {
    PlaySound(OnDragSFX);
    onDragEnd.Raise();
}

void InputSelectable::PlaySound(const std::string& id) const {
    // An empty id means silence, which is the default for OnDragSFX.
    if (id.empty()) return;
    if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(id, RandomPitch);
}

} // namespace tf
