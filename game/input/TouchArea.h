#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace tf {

// A touch surface in the world: the 3D collider on its object, hit by the ray of the main camera
// through the primary pointer. It reports the press that lands on it (when nothing nearer is hit) and
// the release of that same press, wherever the pointer is by then.
class TouchArea : public engine::Component {
public:
    engine::Event<> onTouched;
    engine::Event<> onReleased;

    void Update() override;
    // A press that loses its area (the area is switched off) ends as a release, so no drag hangs.
    void OnDisable() override;

    bool IsPressed() const { return pressed; }
    // The switched-on area nearest the camera under a screen point, if any: a press there is its own
    // and nobody else's.
    static TouchArea* At(engine::Vec2 screen);

private:
    bool pressed = false;
};

} // namespace tf
