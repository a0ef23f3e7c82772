#include "game/tutorial/FingerTap.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

#include <cmath>
#include <numbers>

namespace tf {

void FingerTap::Update() {
    elapsed += engine::Time::UnscaledDeltaTime();
    float phase = static_cast<float>(std::fmod(elapsed, Period) / Period);
    // Half a sine: a quick touch at the middle of each period, resting pulled back between.
    float pulled = 1 - std::sin(phase * std::numbers::pi_v<float>);
    GetTransform().SetLocalPosition({0, Distance * pulled, 0});
}

} // namespace tf
