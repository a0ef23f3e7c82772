#pragma once

#include "game/combat/CameraHighlightLink.h"

namespace tf {

// Holds the camera highlight back from Hold until Release, or until it is destroyed, so an animation
// cut short (its tween killed, its owner destroyed) never leaves the camera blocked. Its own address is
// the token, so it neither copies nor moves.
class CameraBlocker {
public:
    CameraBlocker() = default;
    CameraBlocker(const CameraBlocker&) = delete;
    CameraBlocker& operator=(const CameraBlocker&) = delete;
    ~CameraBlocker() { Release(); }

    void Hold() { CameraHighlightLink::AddBlocker(this); }
    void Release() { CameraHighlightLink::RemoveBlocker(this); }
    bool IsHeld() const { return CameraHighlightLink::HasBlocker(this); }
};

} // namespace tf
