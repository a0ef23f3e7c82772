#pragma once

#include "engine/core/Component.h"

namespace tf::engine {

class GameObject;

// Fades and locks a whole branch of the interface: its alpha multiplies every graphic below it, and
// the branch takes pointer events only while every group above it is interactable. A group that does
// not block raycasts lets presses through to whatever lies behind.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Whether the groups on the object and above it let its widgets be used.
    static bool AllowsInteraction(const GameObject& object);
};

} // namespace tf::engine
