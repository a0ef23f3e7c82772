#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace tf::engine {

// One pointer (the mouse or a finger) as the event system follows it from press to release.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;      // view pixels
    Vec2 delta;         // since the last event
    Vec2 pressPosition; // where the press began
    float scrollDelta = 0;
    Ref<GameObject> pointerEnter; // the front target under the pointer
    Ref<GameObject> pointerPress; // the object whose handler took the press
    Ref<GameObject> pointerDrag;  // the object that drags with this pointer
    bool dragging = false;
    bool eligibleForClick = false;
};

} // namespace tf::engine
