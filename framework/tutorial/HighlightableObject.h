#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace tf {

// An object the camera highlight flies to: how close it zooms, how long it stays, the dialog played
// on arrival and a one-shot action run then. Subclasses react at the start, on arrival and at the end.
class HighlightableObject : public engine::Component {
public:
    float CameraZoom = 15;    // orthographic size to zoom to
    float ZoomDuration = 1.5; // seconds to stay, before the speed factor
    std::string DialogId;
    bool PunchScaleOnHighlight = true;
    std::function<void(HighlightableObject&)> HighlightAction;

    virtual void HighLightStart() {}
    // Runs the action once and forgets it.
    virtual void TriggerHighlightAction();
    // A medium haptic pulse when the object is in view.
    virtual void Highlight();
    virtual void HighlightCompleted() {}
};

} // namespace tf
