#pragma once

#include "engine/ui/Button.h"

namespace tf {

// A button that keeps clicking while it is held (steppers, counters): the first repeat comes one
// delay after the press, then one every delay, each with a short flash of the normal look. The
// ordinary click on release still comes.
class TapAndHoldButton : public engine::Button {
public:
    float TapAndHoldDelay = 0.15f; // the game configuration's, set with the scene

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    static constexpr float kFlashTime = 0.1f;

    bool isPressed = false;
    bool transitionToNormalNextFrame = false; // the flash between repeats is showing
    float tapHoldTimer = 0;
    float tapHoldPressTimer = 0;
};

} // namespace tf
