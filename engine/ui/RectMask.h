#pragma once

#include "engine/core/Component.h"

namespace tf::engine {

// Cuts everything below it to its rectangle, for drawing and for the pointer alike: a scrolling list
// shows, and can be pressed, only inside its viewport.
class RectMask : public Component {};

} // namespace tf::engine
