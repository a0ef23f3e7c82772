#pragma once

namespace tf {

// What the camera highlight of a scene tells the interface animations: whether it has the screen, and
// the tokens that keep it (and whoever waits on it) from starting while an animation runs. The scene's
// highlight controller implements it and is found among the scene's components.
class ICameraHighlight {
public:
    virtual ~ICameraHighlight() = default;

    virtual bool IsAnimating() const = 0;
    virtual void AddBlocker(const void* token) = 0;
    virtual void RemoveBlocker(const void* token) = 0;
};

} // namespace tf
