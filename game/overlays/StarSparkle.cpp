/*
 * Each enabling restarts the burst: every live spark gets its own direction on the circle and two
 * tweens of equal length.
 */
#include "game/overlays/StarSparkle.h"

#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tf {

void StarSparkle::OnEnable() {
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(std::max<size_t>(Sparks.size(), 1));
    float angle = 0;
    for (auto& spark : Sparks) {
        if (!spark) continue;
        engine::Transform& t = spark->GetTransform();
        // An earlier run left the spark at the rim with scale 0, so both are reset first.
        t.SetLocalPosition({});
        t.SetLocalScale(engine::Vec3::One());
        engine::Vec3 to{std::cos(angle) * Radius, std::sin(angle) * Radius, 0};
        engine::Tween::LocalMove(spark, to, kTime);
        engine::Tween::Scale(spark, 0, kTime).SetEase(engine::Ease::InQuad);
        angle += step;
    }
}

} // namespace tf
