/*
 * Requests a widget for its own object and remembers the wish apart from the result, so a request
 * that failed can be repeated.
 */
#include "framework/contextui/ContextUIAttacher.h"

#include "framework/contextui/ContextUIController.h"

namespace tf {

void ContextUIAttacher::Start() {
    if (AutoAttach) AttachContextUI();
}

void ContextUIAttacher::AttachContextUI() {
    if (contextUI || ContextUIId.empty()) return;
    wanted = true;
    ContextUIController* controller = ContextUIController::Instance();
    if (!controller) return;
    ContextUI* widget = controller->AddContext(&GetGameObject(), Pivot.Get(), ContextUIId, true);
    if (!widget) return;
    contextUI = widget;
    widget->offset = Offset;
    // AddContext has already run Setup, but the offset arrives only now, so the widget is updated
    // again to take it into account.
    widget->Refresh();
}

void ContextUIAttacher::DeattachContextUI() {
    if (ContextUIId.empty() || !wanted) return;
    wanted = false;
    if (!contextUI) return;
    if (ContextUIController* controller = ContextUIController::Instance())
        controller->RemoveContext(&GetGameObject());
    contextUI.Reset();
}

} // namespace tf
