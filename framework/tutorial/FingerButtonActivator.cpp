/*
 * Ties the finger to the button's own state, and looks at the finger's own switch without regard
 * to its parents.
 */
#include "framework/tutorial/FingerButtonActivator.h"

namespace tf {

bool FingerButtonActivator::ShouldShow() const {
    return DeactivateWhenClicked && DeactivateWhenClicked->IsInteractable() &&
           DeactivateWhenClicked->GetGameObject().ActiveSelf();
}

bool FingerButtonActivator::IsFingerShown() const {
    return TargetFinger && TargetFinger->ActiveSelf();
}

} // namespace tf
