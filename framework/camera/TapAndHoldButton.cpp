/*
 * Repeats a button's click while it is held: a press arms two countdowns, Update runs them down
 * and raises the click, and LateUpdate picks the tint. Release, disabling or loss of
 * interactability ends the repeat.
 */
#include "framework/camera/TapAndHoldButton.h"

#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"

namespace tf {

void TapAndHoldButton::OnPointerDown(engine::PointerEventData& data) {
    Button::OnPointerDown(data);
    if (!IsInteractable()) return;
    isPressed = true;
    transitionToNormalNextFrame = false;
    tapHoldTimer = TapAndHoldDelay;
    tapHoldPressTimer = kFlashTime;
}

void TapAndHoldButton::OnPointerUp(engine::PointerEventData& data) {
    isPressed = transitionToNormalNextFrame = false;
    Button::OnPointerUp(data);
}

void TapAndHoldButton::Update() {
    if (!IsInteractable()) {
        isPressed = transitionToNormalNextFrame = false;
        return;
    }
    if (!isPressed) return;
    if (tapHoldTimer > 0) {
        float dt = engine::Time::DeltaTime();
        tapHoldTimer -= dt;
        tapHoldPressTimer -= dt;
        if (tapHoldPressTimer < 0) transitionToNormalNextFrame = false;
    }
    // At or below zero: a timer that lands exactly on zero must still repeat, not stall.
    if (tapHoldTimer <= 0) {
        // One click per frame at most, and the delay restarts in full: with 0.15, a frame of 0.5 s
        // clicks once, not three times.
        onClick.Raise();
        tapHoldTimer = TapAndHoldDelay;
        // With a delay of 0.15 the flash covers about the first 0.1 s, leaving 0.05 s before the
        // next click.
        tapHoldPressTimer = kFlashTime;
        transitionToNormalNextFrame = true;
    }
}

void TapAndHoldButton::LateUpdate() {
    engine::Graphic* graphic = targetGraphic.Get();
    if (transitionToNormalNextFrame && graphic)
        graphic->tint = colors.normal;
    else
        Button::LateUpdate();
}

void TapAndHoldButton::OnDisable() {
    isPressed = transitionToNormalNextFrame = false;
    Button::OnDisable();
}

} // namespace tf
