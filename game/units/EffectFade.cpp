/*
 * Lowers the sprite's alpha in a straight line from the moment of enabling: with the default
 * values it is 0.4 after 0.3 seconds and 0 from 0.6 on.
 */
#include "game/units/EffectFade.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace tf {

void EffectFade::OnEnable() {
    elapsed = 0;
    if (auto* sprite = Sprite.Get()) sprite->color.a = StartAlpha;
}

void EffectFade::Update() {
    elapsed += engine::Time::UnscaledDeltaTime();
    if (auto* sprite = Sprite.Get()) sprite->color.a = StartAlpha * (1 - engine::Clamp01(elapsed / Lifetime));
}

} // namespace tf
