#pragma once

#include "engine/core/Math.h"

namespace tf::engine {

class Engine;

// The platform seam: where frame time, input and pictures come from and go to.
class Backend {
public:
    virtual ~Backend() = default;

    virtual bool IsHeadless() const = 0;
    // Seconds since the previous frame (the first frame returns the target frame time).
    virtual double NextFrameTime(Engine& engine) = 0;
    // Moves the platform's pending input into the engine's queue.
    virtual void PollEvents(Engine& engine) = 0;
    virtual void Render(Engine& engine) = 0;
    virtual Vec2 ScreenSize() const = 0;
};

} // namespace tf::engine
