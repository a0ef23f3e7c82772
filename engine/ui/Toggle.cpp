/*
 * Flips a switch on clicks and keeps its graphic active only while it is on.
 */
#include "engine/ui/Toggle.h"

namespace tf::engine {

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->GetGameObject().SetActive(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowGraphic();
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    // State and graphic change first, so a listener that reads IsOn gets the new value.
    SetIsOnWithoutNotify(value);
    onValueChanged.Raise(value);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable() && IsActiveAndEnabled()) SetIsOn(!isOn);
}

} // namespace tf::engine
