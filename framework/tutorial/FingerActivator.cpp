/*
 * Polls each frame whether the finger should show, while button clicks are counted apart and
 * complete the step through Finger::SendEvent.
 */
#include "framework/tutorial/FingerActivator.h"

#include "engine/core/World.h"
#include "framework/tutorial/Finger.h"

namespace tf {

void FingerActivator::Start() {
    if (DeactivateWhenClicked) clickConnection = DeactivateWhenClicked->onClick.Add([this] { OnClicked(); });
}

void FingerActivator::Update() {
    if (!TargetFinger) {
        // Destroys this component alone, not its game object.
        engine::Destroy(this);
        return;
    }
    bool show = ShouldShow();
    if (TargetFinger->ActiveSelf() != show) TargetFinger->SetActive(show);
}

bool FingerActivator::ShouldShow() const {
    return ActivateWhenActiveObject && ActivateWhenActiveObject->ActiveInHierarchy();
}

bool FingerActivator::IsFingerShown() const {
    return TargetFinger && TargetFinger->ActiveInHierarchy();
}

void FingerActivator::OnClicked() {
    // Clicks count even while the finger is hidden: with a limit of 3 and the third click made
    // while hidden, the fourth completes the step if the finger shows.
    if (++currentClickCount >= ClickCountToDeactivate && IsFingerShown()) Finger::SendEvent(fingerEventId);
}

} // namespace tf
