#pragma once

#include "engine/core/Math.h"

namespace tf::Utils {

// Switches the interface event system and the camera controller's touch handling on or off together,
// so nothing reacts to the player while a panel or an animation holds the screen.
void SetInputState(bool enabled);

// Whether an interface element lies under the primary pointer, or under a view point.
bool IsOnUI();
bool IsOnUI(engine::Vec2 screenPoint);

} // namespace tf::Utils
