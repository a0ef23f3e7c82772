#include "game/gears/Rotator.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

#include <cmath>

namespace tf {

using engine::Easing;

float Rotator::RestAngle() const {
    return baseDegrees + 90.0f * static_cast<float>(quarter);
}

float Rotator::Angle() const {
    if (!IsTurning()) return RestAngle();
    return engine::Lerp(fromDegrees, RestAngle(), Easing::Evaluate(turnEase, elapsed / duration));
}

void Rotator::SetAngle(float degrees) {
    baseDegrees = degrees;
    quarter = 0;
    turnDirection = 0;
    Apply();
}

void Rotator::Turn(int direction, float seconds, engine::Ease ease) {
    float reached = Angle();
    int nearest = static_cast<int>(std::nearbyint((reached - baseDegrees) / 90.0f));
    int target = nearest + (direction < 0 ? -1 : 1);
    // Keep the resting quarter in 0..3 and shift the start of the turn by the same whole turns.
    int wrapped = ((target % 4) + 4) % 4;
    fromDegrees = reached + 90.0f * static_cast<float>(wrapped - target);
    quarter = wrapped;
    turnDirection = direction < 0 ? -1 : 1;
    turnEase = ease;
    elapsed = 0;
    duration = seconds;
    if (duration <= 0) turnDirection = 0;
    Apply();
}

void Rotator::Update() {
    if (!IsTurning()) return;
    elapsed += engine::Time::DeltaTime();
    if (elapsed >= duration) turnDirection = 0;
    Apply();
}

void Rotator::Apply() {
    // The turn's progress is this component's own; the wheel's rotation is only its picture.
    if (!engine::Engine::Current().Presents()) return;
    GetTransform().SetLocalEulerAngles({0, 0, Angle()});
}

} // namespace tf
