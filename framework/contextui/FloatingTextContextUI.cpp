/*
 * Animates a floating text with tweens on the widget's own transform, set off in Start. With the
 * default AnimationTime of 0.3 seconds, growing ends at 0.3, shrinking runs from 0.45 to 0.75, and
 * the turn, drift and drop end at 0.6.
 */
#include "framework/contextui/FloatingTextContextUI.h"

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

namespace tf {

using engine::Ease;
using engine::Tween;

void FloatingTextContextUI::SetText(const std::string& value) {
    if (engine::Text* label = text.Get()) label->text = value;
}

void FloatingTextContextUI::Start() {
    if (AnimationTime <= 0) return;
    const float t = AnimationTime;
    engine::Transform& transform = GetTransform();
    engine::Ref<engine::GameObject> self(&GetGameObject());
    auto& random = engine::Random::Shared();

    // Read before it is zeroed, as it is the size the text grows back to.
    engine::Vec3 scale = transform.LocalScale();
    transform.SetLocalScale({0, 0, 0});
    Tween::Scale(self, scale, t).SetEase(Ease::OutBack).OnComplete([self, t] {
        Tween::Scale(self, 0, t).SetDelay(0.5f * t).SetEase(Ease::InExpo);
    });

    float r = random.Range(-90.0f, 90.0f);
    transform.SetLocalEulerAngles({0, r, 0});
    Tween::LocalRotate(self, {0, -r, 0}, 2 * t);

    engine::Vec3 at = transform.LocalPosition() +
                      engine::Vec3{random.Range(-100.0f, 100.0f), random.Range(0.0f, 100.0f), 0};
    transform.SetLocalPosition(at);
    float sway = random.Range(0.0f, 100.0f);
    // The drift follows the sign of the turn: with r = 40 and a sway of 30 the text moves 30 to
    // the right while turning from 40 to -40 degrees.
    Tween::LocalMoveX(self, r >= 0 ? at.x + sway : at.x - sway, 2 * t);
    Tween::LocalMoveY(self, at.y - 25, 2 * t).SetEase(Ease::InBack);
}

} // namespace tf
