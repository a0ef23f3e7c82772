#pragma once

namespace tf {

// What the camera highlight of a scene tells the interface: whether it has the screen, and the tokens
// that keep it (and whoever waits on it) from starting while an animation runs. The scene's highlight
// controller implements it; the widgets and animations below it find it here.
class ICameraHighlight {
public:
    virtual ~ICameraHighlight() = default;

    virtual bool IsAnimating() const = 0;
    virtual void AddBlocker(const void* token) = 0;
    virtual void RemoveBlocker(const void* token) = 0;

    // The highlight among the active objects of the loaded scenes, or nullptr. The one found is held
    // by handle until it goes.
    static ICameraHighlight* Find();
};

} // namespace tf
