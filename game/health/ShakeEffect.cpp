/*
 * Shake starts a countdown, and Update swings the object around the rotation stored in Awake,
 * restoring it at the end.
 */
#include "game/health/ShakeEffect.h"

#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

#include <cmath>

namespace tf {

void ShakeEffect::Awake() {
    restRotation = GetTransform().LocalRotation();
}

void ShakeEffect::Shake() {
    if (engine::Engine::Current().Presents()) remaining = Duration; // a look, nothing more
}

void ShakeEffect::Update() {
    if (remaining <= 0) return;
    remaining -= engine::Time::DeltaTime();
    if (remaining <= 0) {
        GetTransform().SetLocalRotation(restRotation);
        return;
    }
    float strength = remaining / Duration;
    // With 0.1 of 0.2 s left, 12 * 0.5 * sin(4) gives about -4.5 degrees.
    float angle = Degrees * strength * std::sin((Duration - remaining) * Frequency);
    GetTransform().SetLocalRotation(restRotation * engine::Quat::Euler(0, 0, angle));
}

} // namespace tf
