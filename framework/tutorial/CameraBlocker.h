#pragma once

#include "engine/core/Handle.h"
#include "framework/tutorial/CameraHighlightController.h"

namespace tf {

// Holds the scene's camera highlight back from Hold until Release, or until it is destroyed, so an
// animation cut short (its tween killed, its owner destroyed) never leaves the camera blocked. Its own
// address is the token, so it neither copies nor moves. Without a highlight in the scene it holds
// nothing.
class CameraBlocker {
public:
    CameraBlocker() = default;
    CameraBlocker(const CameraBlocker&) = delete;
    CameraBlocker& operator=(const CameraBlocker&) = delete;
    ~CameraBlocker() { Release(); }

    void Hold() {
        Release();
        highlight = CameraHighlightController::Instance();
        if (highlight) highlight->AddBlocker(this);
    }
    void Release() {
        if (highlight) highlight->RemoveBlocker(this);
        highlight.Reset();
    }
    bool IsHeld() const { return highlight && highlight->HasBlocker(this); }

private:
    engine::Ref<CameraHighlightController> highlight;
};

} // namespace tf
