/*
 * Turns a pointer click into onClick, checking usability at that moment.
 */
#include "engine/ui/Button.h"

namespace tf::engine {

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable() && IsActiveAndEnabled()) onClick.Raise();
}

} // namespace tf::engine
