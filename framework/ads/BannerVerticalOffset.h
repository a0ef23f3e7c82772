#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tf {

// Lifts an interface element at the bottom of the screen by the banner's height while the banner
// shows, and puts it back exactly where it was when it goes.
class BannerVerticalOffset : public engine::Component {
public:
    // In the element's canvas units.
    static float BannerHeight(const engine::Component& element);

    void Awake() override;
    void Update() override;

private:
    bool lifted = false;
    engine::Vec2 startPosition;
};

} // namespace tf
