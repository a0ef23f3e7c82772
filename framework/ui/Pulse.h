#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tf {

// Swells its object a little and back, over and over, in real time: a button that asks to be pressed.
class Pulse : public engine::Component {
public:
    float Period = 1.4f;     // seconds for one swell and back
    float Amplitude = 0.06f; // the largest extra share of the size

    void Awake() override;
    void Update() override;

private:
    engine::Vec3 baseScale = engine::Vec3::One();
    double elapsed = 0;
};

// Turns its object in quarter steps, as the board's ticking gear does, in real time.
class StepTurn : public engine::Component {
public:
    float Interval = 0.4f; // seconds from one step to the next
    float StepTime = 0.15f;
    float StepDegrees = -90;

    void Update() override;
    float Angle() const { return angle; }

private:
    double elapsed = 0;
    float angle = 0;
};

} // namespace tf
