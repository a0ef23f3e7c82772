#pragma once

#include "engine/core/Math.h"

namespace tf::engine {

// The surface frames are drawn on, as cameras and canvases see it.
class Screen {
public:
    virtual Vec2 ScreenSize() const = 0;

protected:
    ~Screen() = default;
};

} // namespace tf::engine
