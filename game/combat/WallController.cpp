/*
 * Shows the state of a wall and reacts to hits on it. Awake subscribes to the wall's hit points
 * and to the start of combat: a hit runs OnHit, which shakes, pulses and picks the picture, and a
 * combat start puts the intact picture back. Pulse and Fade each run a tween of their own on the
 * sprite, one on its scale and one on its colour, so they can overlap.
 */
#include "game/combat/WallController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/contextui/ContextUIAttacher.h"
#include "framework/visuals/ColorOverlayFlasher.h"
#include "game/combat/CombatMatchSceneController.h"
#include "game/health/HPController.h"
#include "game/health/ShakeEffect.h"
#include "game/match/CombatMatchController.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace tf {

void WallController::Awake() {
    hpController = GetComponent<tf::HPController>();
    if (auto* hp = hpController.Get())
        hitConnection =
            hp->onBeingHit.Add([this](tf::HPController& hit, int damage, engine::GameObject* source) {
                OnHit(hit, damage, source);
            });
    if (auto* sprite = SpriteView.Get()) objectShake = sprite->GetComponent<ShakeEffect>();
    Show(Fixed);
    combatStartConnection = CombatMatchController::Instance().onCombatStart.Add([this] { Rebuild(); });
}

void WallController::OnHit(tf::HPController& hit, int, engine::GameObject*) {
    if (auto* shake = objectShake.Get()) shake->Shake();
    Pulse();
    // A share of exactly 0.5 still shows Fixed; 0.499 shows Broken.
    Show(hit.GetHPPerc() < 0.5f ? Broken : Fixed);

    // A side with nobody left on the field cannot hold its wall once sudden death has begun.
    auto* scene = CombatMatchSceneController::Instance();
    // The largest int is at least as much damage as any hit points the wall can have left.
    if (scene && scene->IsSuddenDeathActive() && scene->Units().AreAllUnitDead(User))
        hit.Hit(std::numeric_limits<int>::max(), nullptr);
}

void WallController::Pulse() {
    auto* sprite = SpriteView.Get();
    if (!sprite || pulseTween.IsRunning()) return;
    engine::GameObject& look = sprite->GetGameObject();
    auto* flasher = look.GetComponent<ColorOverlayFlasher>();
    if (!flasher) flasher = look.AddComponent<ColorOverlayFlasher>();
    flasher->Flash(engine::Color::Hex(0xFFE9C4, kPulseGlow), kPulseTime);
    // The tween step holds a handle instead of a pointer, so a step that runs after the sprite's
    // object has gone does nothing.
    engine::Ref<engine::GameObject> target(&look);
    // sin(v * pi) climbs from 0 to 1 at v = 0.5 and falls back, so the scale runs 1, 1.04, 1. It
    // is built from Vec3::One and not from the sprite's own scale, so the sprite must rest at
    // scale 1.
    pulseTween =
        engine::Tween::Value(0.0f, 1.0f, kPulseTime,
                             [target](float v) {
                                 if (target)
                                     target->GetTransform().SetLocalScale(
                                         engine::Vec3::One() *
                                         (1 + kPulseScale * std::sin(v * std::numbers::pi_v<float>)));
                             })
            .SetEase(engine::Ease::Linear)
            .SetTarget(&look);
}

void WallController::Rebuild() {
    Show(Fixed);
}

void WallController::Fade(bool fadeout, float delay) {
    if (auto* attacher = GetComponent<ContextUIAttacher>()) {
        if (fadeout)
            attacher->DeattachContextUI();
        else
            attacher->AttachContextUI();
    }
    // Stops a fade still under way; otherwise two tweens could write opposite alphas to the same
    // sprite.
    fadeTween.Kill();
    fadeTween = engine::Tween::Value(0.0f, 1.0f, kFadeTime,
                                     [this, fadeout](float v) {
                                         if (auto* sprite = SpriteView.Get())
                                             sprite->color =
                                                 engine::Color::White().WithAlpha(fadeout ? 1 - v : v);
                                     })
                    .SetDelay(delay)
                    .SetTarget(&GetGameObject());
}

void WallController::Show(const engine::PicturePtr& picture) {
    if (auto* sprite = SpriteView.Get()) sprite->sprite = picture;
}

} // namespace tf
