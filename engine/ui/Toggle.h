#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace tf::engine {

// An on/off switch: a click flips it. Its graphic (the check mark, with whatever lies below it) is
// switched on and off with it, so it belongs on an object of its own under the toggle.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    // For showing a stored value without acting on it.
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& data) override;
    void Awake() override;

private:
    void ShowGraphic();

    bool isOn = true;
};

} // namespace tf::engine
