#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <map>
#include <string>
#include <vector>

namespace tf::engine {
class GameObject;
}

namespace tf {

class ColorOverlayFlasher;

// Hit points of a scene object: it takes hits, dies, can be healed and revived, and reports each of these
// to its owner. Units and walls carry one; the combat scene decides combats by listening to their deaths.
class HPController : public engine::Component {
public:
    using OnDeathDelegate = engine::Event<HPController&, bool>; // fromDestroy
    using OnReviveDelegate = engine::Event<HPController&>;
    using OnBeingHit = engine::Event<HPController&, int, engine::GameObject*>; // damage, source or null
    using OnHealFull = engine::Event<HPController&>;

    static constexpr float kEffectGap = 0.5f;     // seconds between two hit effects
    static constexpr float kRegenerateDelay = 10; // quiet seconds after a hit
    static constexpr float kRegeneratePerSecond = 0.3f;

    // Set in the object's template.
    int HP = 100;
    std::string TeamTag;
    bool DestroyIfDead = false;
    bool RegenerateHP = false;
    std::string OnDeathVFX;
    std::string OnHitVFX;
    std::string OnDeathSFX;
    std::string OnHitSFX;
    bool ShowDamageTextOnHit = false;
    engine::Event<> OnDeath;
    engine::Event<> OnRevive;
    std::string DeathAnimationTrigger = "Death";
    std::string ReviveAnimationTrigger = "Revive";
    bool FlashOnHit = false;
    engine::Color SetColorOnDeath = engine::Color::White();

    OnDeathDelegate onDeathDelegate;
    OnReviveDelegate onReviveDelegate;
    // Every hit the object survives; the fatal one is reported by onDeathDelegate only.
    OnBeingHit onBeingHit;
    OnHealFull onHealFull;

    // The living components by TeamTag, kept by the running engine.
    static std::map<std::string, std::vector<engine::Ref<HPController>>>& HPControllers();

    void ForceInit();
    // Ignored once dead. A listener may hit again from inside the notification.
    void Hit(int Damage, engine::GameObject* source);
    void Heal(int Amount);
    // Revives a dead object; otherwise back to the maximum.
    void HealFull();
    void Revive();
    // overrideCurrent false: the current value only drops to newHP, or follows it from full health.
    void OverrideHP(int newHP, bool overrideCurrent, bool overrideBaseline);

    bool IsDead() const { return currentHP <= 0; }
    float GetHPPerc() const { return static_cast<float>(currentHP) / static_cast<float>(currentMaxHP); }
    int GetCurrentHP() const { return currentHP; }
    int GetCurrentMaxHP() const { return currentMaxHP; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Die(bool visible);
    void SetCollider3D(bool enabled);
    void Join();
    void Leave();
    ColorOverlayFlasher* Flasher() const;

    int currentHP = 0;
    int currentMaxHP = 0;
    bool init = false;
    float fxLastTime = 0;
    float timeToRegenerate = 0;
};

} // namespace tf
