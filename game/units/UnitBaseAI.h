#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/config/User.h"
#include "game/health/HPController.h"
#include "game/health/ShakeEffect.h"

#include <memory>
#include <string>
#include <vector>

namespace tf::engine {
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace tf::engine

namespace tf {

class UnitModifier;
struct UnitData;

// A fighting unit. After its landing it acts on its own in every physics step: it walks towards the
// enemy wall in its lane, turns on the nearest enemy unit that comes closer than the wall, stops when its
// target is in reach and strikes it at a fixed rhythm, with a lunge of its sprite or with a projectile.
// It only sets its body's velocity; the simulation makes units push each other.
class UnitBaseAI : public engine::Component {
public:
    enum class State { Idle = 0, GotoTarget = 1, Attack = 2 };

    static constexpr float kLungeTime = 0.1f;
    // Units chosen by more attackers than this are left to others.
    static constexpr int kMaxTargets = 5;

    // Set in the template.
    std::string id;
    engine::Ref<engine::SpriteRenderer> SpriteView;
    std::string Projectile; // template id; empty for a melee unit

    // Enemy units that have chosen this one as their target.
    int Targets = 0;

    tf::User User() const { return user; }
    const tf::UnitData* UnitData() const { return unitData; }
    tf::HPController* HPController() const { return hpController.Get(); }
    tf::HPController* TargetCastleHP() const { return targetCastleHP.Get(); }
    State CurrentState() const { return currentState; }
    engine::Rigidbody2D* Body2D() const { return body2D.Get(); }
    engine::Collider2D* Shape2D() const { return shape2D.Get(); }
    tf::HPController* TargetHPController() const { return targetHPController.Get(); }
    const std::vector<std::shared_ptr<UnitModifier>>& UnitModifiers() const { return unitModifiers; }
    bool IsRanged() const { return !Projectile.empty(); }

    // Also picks the wall the unit marches on: the other side's.
    void SetUser(tf::User value);
    void SetState(State state);
    void SetPower(int level, float spawnerMultiplier);
    // A modifier object already in the list is ignored.
    void AddMofidier(std::shared_ptr<UnitModifier> modifier);
    void AssignModifier();

    int GetFinalDamage() const;
    float GetFinalDamageDelay() const;

    bool Stop() const;
    bool CanAttack(const engine::Transform& target, engine::Vec3 offset) const;
    bool IsTargetHPControllerValid() const;
    UnitBaseAI* GetOpponentUnitTargetInRange() const;
    void UpdateSpriteRender();
    void RangeAttack();
    void MeleeAttack();

    void OnHit(tf::HPController& hp, int Damage, engine::GameObject* source);
    void OnDeath(tf::HPController& hp, bool fromDestroy);
    void OnRoundStart(bool bonus);
    void OnCombatEnd(tf::User winner);

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void UpdateGotoTargetState();
    void UpdateAttackState();
    void Strike(const engine::Ref<tf::HPController>& target);
    // Added to the wall's position: the point of the wall straight ahead in the unit's lane.
    engine::Vec3 WallOffset() const;
    bool TargetsWall() const;

    tf::User user = tf::User::Player;
    const tf::UnitData* unitData = nullptr;
    engine::Ref<tf::HPController> hpController;
    engine::Ref<tf::HPController> targetCastleHP;
    State currentState = State::Idle;
    engine::Ref<engine::Rigidbody2D> body2D;
    engine::Vec3 gotoTargetOffset;
    engine::Vec3 spriteLocalPosition;
    engine::Vec3 spriteLocalScale = engine::Vec3::One();
    float lerpValue = 0;
    int lerpDirection = 1;
    bool isCombatOver = false;
    float attackDelay = 0;
    int attackDamage = 0;
    engine::Ref<tf::HPController> targetHPController;
    engine::Ref<engine::Collider2D> shape2D;
    engine::Ref<ShakeEffect> objectShake;
    std::vector<std::shared_ptr<UnitModifier>> unitModifiers;

    engine::ScopedConnection hitConnection;
    engine::ScopedConnection deathConnection;
    engine::ScopedConnection roundStartConnection;
    engine::ScopedConnection combatEndConnection;
};

} // namespace tf
