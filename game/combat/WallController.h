#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Picture.h"
#include "engine/tween/TweenHandle.h"
#include "game/config/User.h"
#include "game/health/HPController.h"
#include "game/health/ShakeEffect.h"

namespace tf::engine {
class GameObject;
class SpriteRenderer;
} // namespace tf::engine

namespace tf {

// The look of a side's wall and the sudden-death rule: intact above half its hit points and broken
// below, a shake and a flash when hit, a fade between the board view and the combat view; once sudden
// death has begun, a wall whose side has no living unit falls at the next hit.
class WallController : public engine::Component {
public:
    static constexpr float kFadeTime = 0.3f;
    // A hit pulses the wall: it swells a little and glows, and hits during a pulse add nothing, so a
    // siege reads as a beating wall rather than a white one.
    static constexpr float kPulseTime = 0.25f;
    static constexpr float kPulseScale = 0.04f;
    static constexpr float kPulseGlow = 0.35f;

    tf::User User = tf::User::Player;
    engine::Ref<engine::SpriteRenderer> SpriteView;
    engine::PicturePtr Fixed;
    engine::PicturePtr Broken;

    tf::HPController* HPController() const { return hpController.Get(); }
    ShakeEffect* ObjectShake() const { return objectShake.Get(); }

    void OnHit(tf::HPController& hpController, int Damage, engine::GameObject* source);
    void Rebuild();
    // The context panel goes or comes at once; the picture fades after the delay.
    void Fade(bool fadeout, float delay);

    void Awake() override;

private:
    void Show(const engine::PicturePtr& picture);
    void Pulse();

    engine::Ref<tf::HPController> hpController;
    engine::Ref<ShakeEffect> objectShake;
    engine::ScopedConnection hitConnection;
    engine::ScopedConnection combatStartConnection;
    engine::TweenHandle fadeTween;
    engine::TweenHandle pulseTween;
};

} // namespace tf
