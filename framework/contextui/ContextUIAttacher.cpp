#include "framework/contextui/ContextUIAttacher.h"

namespace tf {

void ContextUIAttacher::Start() {
    if (AutoAttach) AttachContextUI();
}

void ContextUIAttacher::AttachContextUI() {
    if (attached || ContextUIId.empty()) return;
    attached = true;
    attachCount++;
}

void ContextUIAttacher::DeattachContextUI() {
    if (!attached || ContextUIId.empty()) return;
    attached = false;
}

} // namespace tf
