/*
 * Two endless real-time animations, each of which sets its transform afresh from the elapsed time
 * every frame, so errors do not add up.
 */
#include "framework/ui/Pulse.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace tf {

void Pulse::Awake() {
    baseScale = GetTransform().LocalScale();
}

// The wave runs from 0 to 1 and back: at 0.7 s of a 1.4 s period it is 1, giving 1.06 times the
// base scale.
void Pulse::Update() {
    if (Period <= 0) return;
    elapsed = std::fmod(elapsed + engine::Time::UnscaledDeltaTime(), Period);
    float wave = 0.5f - 0.5f * std::cos(static_cast<float>(elapsed / Period) * 2 * std::numbers::pi_v<float>);
    GetTransform().SetLocalScale(baseScale * (1 + Amplitude * wave));
}

void StepTurn::Update() {
    if (Interval <= 0) return;
    elapsed += engine::Time::UnscaledDeltaTime();
    double steps = std::floor(elapsed / Interval);
    auto into = static_cast<float>(elapsed - steps * Interval);
    float share = StepTime > 0 ? std::min(1.0f, into / StepTime) : 1;
    // At 0.45 s with an interval of 0.4, one step is done and the second is a third through its
    // StepTime. Counting steps modulo 4 is seamless because four quarter turns make a full circle.
    angle = static_cast<float>(std::fmod(steps, 4.0)) * StepDegrees +
            engine::Easing::Evaluate(engine::Ease::OutBack, share) * StepDegrees;
    GetTransform().SetLocalEulerAngles({0, 0, angle});
}

} // namespace tf
