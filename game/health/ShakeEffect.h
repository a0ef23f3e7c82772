#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tf {

// A short wobble of its object about the view axis, for hits. It only turns the object, so it never
// fights the tweens that move or squash the same sprite.
class ShakeEffect : public engine::Component {
public:
    float Duration = 0.2f;
    float Degrees = 12;
    float Frequency = 40; // radians per second

    // Starts the wobble again from full strength.
    void Shake();
    bool IsShaking() const { return remaining > 0; }

    void Awake() override;
    void Update() override;

private:
    engine::Quat restRotation;
    float remaining = 0;
};

} // namespace tf
