/*
 * Runs one fighting unit as a small state machine driven by the physics step. Awake loads the
 * unit's record, finds its components and connects to the hit, death, round and combat events. The
 * unit then stays Idle until a caller uses SetState; from there FixedUpdate moves it between
 * walking and attacking. Both states share targetHPController and gotoTargetOffset, which together
 * give the point to reach. Damage and strike delay are not stored in final form but worked out on
 * demand by passing the base values through the modifier list.
 */
#include "game/units/UnitBaseAI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "framework/visuals/ColorOverlayFlasher.h"
#include "game/config/GameData.h"
#include "game/config/UnitData.h"
#include "game/health/HPController.h"
#include "game/health/ShakeEffect.h"
#include "game/match/CombatMatchController.h"
#include "game/match/MatchPauseLink.h"
#include "game/units/UnitModifier.h"
#include "game/units/UnitProjectileController.h"
#include "game/units/UnitRegistry.h"

#include <algorithm>
#include <limits>

namespace tf {

using engine::Ref;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

namespace {

tf::User Other(tf::User side) {
    return side == tf::User::Player ? tf::User::Opponent : tf::User::Player;
}

} // namespace

void UnitBaseAI::Awake() {
    unitData = GameData::Get().GetUnitData(id);
    // Without a record the unit does not act: FixedUpdate and SetPower return early and CanAttack
    // is false.
    if (!unitData) engine::Log::Error("Unit '{}' has no record in the UNITS sheet", id);
    // The first strike comes at the first step in reach.
    attackDelay = unitData ? unitData->DamageDelay : 0;
    body2D = GetComponent<engine::Rigidbody2D>();
    shape2D = GetComponent<engine::Collider2D>();
    hpController = GetComponent<tf::HPController>();
    if (auto* hp = hpController.Get()) {
        hitConnection =
            hp->onBeingHit.Add([this](tf::HPController& hit, int damage, engine::GameObject* source) {
                OnHit(hit, damage, source);
            });
        deathConnection = hp->onDeathDelegate.Add(
            [this](tf::HPController& dead, bool fromDestroy) { OnDeath(dead, fromDestroy); });
    }
    // Starts the unit on its level 0 values; a later SetPower replaces both hit points and damage.
    SetPower(0, 1);
    if (auto* sprite = SpriteView.Get()) {
        // The resting pose. The lunge returns to this position, the walking squash multiplies this
        // scale, and SetState restores both.
        spriteLocalPosition = sprite->GetTransform().LocalPosition();
        spriteLocalScale = sprite->GetTransform().LocalScale();
        objectShake = sprite->GetComponent<ShakeEffect>();
    }
    AssignModifier();
    auto& match = CombatMatchController::Instance();
    roundStartConnection = match.onRoundStart.Add([this](bool bonus) { OnRoundStart(bonus); });
    combatEndConnection = match.onCombatEnd.Add([this](tf::User winner) { OnCombatEnd(winner); });
}

void UnitBaseAI::OnDestroy() {
    // Gives back the place this unit took among its target's attackers, so that others can choose
    // that enemy again. A wall carries no UnitBaseAI and keeps no such count.
    if (auto* target = targetHPController.Get())
        if (auto* unit = target->GetComponent<UnitBaseAI>()) unit->Targets = std::max(0, unit->Targets - 1);
}

void UnitBaseAI::SetUser(tf::User value) {
    user = value;
    auto* registry = UnitRegistry::Instance();
    // Looked up only here, so a wall registered later is not noticed until SetUser runs again.
    targetCastleHP = registry ? registry->Wall(Other(user)) : nullptr;
}

// Asking for the current state changes nothing, so the offset and the sprite's pose survive. A
// real change clears the offset, and a caller that still needs one has to set it after this call.
void UnitBaseAI::SetState(State state) {
    if (state == currentState) return;
    currentState = state;
    gotoTargetOffset = {};
    if (auto* sprite = SpriteView.Get()) {
        sprite->GetTransform().SetLocalPosition(spriteLocalPosition);
        sprite->GetTransform().SetLocalScale(spriteLocalScale);
    }
    // Body and collider take part in the physics only outside Idle, so an idle unit neither pushes
    // others nor is pushed.
    bool fighting = state != State::Idle;
    if (auto* body = body2D.Get()) body->SetSimulated(fighting);
    if (auto* shape = shape2D.Get()) shape->SetEnabled(fighting);
    Tween::KillTarget(&GetGameObject());
}

void UnitBaseAI::SetPower(int level, float spawnerMultiplier) {
    if (!unitData) return;
    if (auto* hp = hpController.Get())
        hp->OverrideHP(unitData->GetHealth(level, spawnerMultiplier), true, true);
    attackDamage = unitData->GetDamage(level, spawnerMultiplier);
}

void UnitBaseAI::AddMofidier(std::shared_ptr<UnitModifier> modifier) {
    // The search compares pointers, not kinds: two separate DamageModifier objects both go in,
    // which is what lets the area buff stack.
    if (!modifier || std::find(unitModifiers.begin(), unitModifiers.end(), modifier) != unitModifiers.end())
        return;
    // Init comes before the modifier joins the list, so that each entry knows its owner by the
    // time a step or a damage query reaches it.
    modifier->Init(*this);
    unitModifiers.push_back(std::move(modifier));
}

void UnitBaseAI::AssignModifier() {
    if (!unitData || unitData->Modifier.empty()) return;
    // A name that names no kind leaves the unit without modifier.
    AddMofidier(UnitModifier::Create(unitData->Modifier));
}

// Each modifier works on the result of the one before, so their order matters. With 100 damage
// against a maximum of 500 hit points, BonusPercMaxHP followed by a 1.2 buff gives 150 and then
// 180; the other way round gives 120 and then 170.
int UnitBaseAI::GetFinalDamage() const {
    int damage = attackDamage;
    for (auto& modifier : unitModifiers)
        damage = modifier->ModifyDamage(damage, targetHPController.Get());
    return damage;
}

float UnitBaseAI::GetFinalDamageDelay() const {
    float delay = unitData ? unitData->DamageDelay : 0;
    for (auto& modifier : unitModifiers)
        delay = modifier->ModifyDamageDelay(delay, targetHPController.Get());
    return delay;
}

// While this holds, FixedUpdate skips the modifiers too, so the timers of area pulses stand still
// during an open panel and go on from the same value afterwards.
bool UnitBaseAI::Stop() const {
    const tf::HPController* hp = hpController.Get();
    return isCombatOver || currentState == State::Idle || !hp || hp->IsDead() ||
           MatchPauseLink::IsAnyPanelOpen() || MatchPauseLink::IsThereOverlayActive(false);
}

bool UnitBaseAI::CanAttack(const engine::Transform& target, Vec3 offset) const {
    // The depth is dropped, so only the distance in the field plane counts. The offset moves the
    // measured point from the wall's own position into the unit's lane.
    Vec2 apart = (target.Position() + offset - GetTransform().Position()).XY();
    return unitData && apart.Length() < unitData->Range;
}

bool UnitBaseAI::IsTargetHPControllerValid() const {
    auto* target = targetHPController.Get();
    return target && !target->IsDead();
}

bool UnitBaseAI::TargetsWall() const {
    // The first test keeps a unit without a target from counting as heading for the wall when
    // there is no wall either.
    return targetHPController && targetHPController == targetCastleHP;
}

Vec3 UnitBaseAI::WallOffset() const {
    float wallX = targetCastleHP ? targetCastleHP->GetTransform().Position().x : 0;
    // For a unit at x = 2 and a wall at x = -1 the offset is 3. Added to the wall's position it
    // gives x = 2 at the wall's height, so the unit walks straight ahead instead of towards the
    // wall's middle.
    return {GetTransform().Position().x - wallX, 0, 0};
}

void UnitBaseAI::FixedUpdate() {
    auto* body = body2D.Get();
    if (!body || !unitData) return;
    if (Stop()) {
        // The body keeps its last velocity otherwise, and a stopped unit would drift on.
        body->SetVelocity({});
        return;
    }
    // One state runs per step, so a unit that comes into reach while walking makes its first
    // attack step in the next one.
    if (currentState == State::Attack)
        UpdateAttackState();
    else if (currentState == State::GotoTarget)
        UpdateGotoTargetState();
    // By index: a pulse may reach this list through another unit's modifier.
    for (size_t i = 0; i < unitModifiers.size(); ++i)
        unitModifiers[i]->OnPhysicsStep();
}

void UnitBaseAI::UpdateGotoTargetState() {
    // True on the first walking step, when nothing has been chosen yet, and again whenever the
    // chased enemy has died or vanished; in both cases the march on the wall begins anew.
    if (!IsTargetHPControllerValid()) {
        targetHPController = targetCastleHP;
        gotoTargetOffset = WallOffset();
    }
    // Only a unit heading for the wall looks around; one chasing an enemy keeps it until it dies.
    if (TargetsWall())
        if (UnitBaseAI* enemy = GetOpponentUnitTargetInRange(); enemy && !enemy->HPController()->IsDead()) {
            targetHPController = enemy->hpController;
            // This count is what GetOpponentUnitTargetInRange reads to spread the attackers over
            // several enemies.
            enemy->Targets += 1;
            gotoTargetOffset = {};
        }
    tf::HPController* target = targetHPController.Get();
    if (!target) return;

    Vec3 here = GetTransform().Position();
    Vec2 way = (target->GetTransform().Position() + gotoTargetOffset - here).XY();
    float length = way.Length();
    // A unit standing on its goal gets no direction, which avoids a division by zero.
    Vec2 direction = length > 1e-5f ? way / length : Vec2{};
    // The speed is multiplied by the step's length before it becomes a velocity, so
    // BaseMovementSpeed is not in units per second: 50 with a step of 0.02 seconds gives a
    // velocity of 1. Changing the length of the physics step therefore changes how fast units
    // walk.
    body2D->SetVelocity(direction * (engine::Time::FixedDeltaTime() * unitData->BaseMovementSpeed));
    UpdateSpriteRender();

    if (CanAttack(target->GetTransform(), gotoTargetOffset)) {
        SetState(State::Attack);
        // SetState has just cleared the offset. Without a new one, the next reach check would
        // measure to the wall's own position, and a unit in an outer lane could fall out of reach.
        if (TargetsWall()) gotoTargetOffset = WallOffset();
    }
}

UnitBaseAI* UnitBaseAI::GetOpponentUnitTargetInRange() const {
    auto* registry = UnitRegistry::Instance();
    if (!registry) return nullptr;
    Vec3 here = GetTransform().Position();
    // The search starts from the squared distance to the wall point ahead, so an enemy is chosen
    // only when it is nearer than the wall. Both sides of the comparison are squared, which saves
    // the roots.
    float closest = targetCastleHP
                        ? (targetCastleHP->GetTransform().Position() + WallOffset() - here).SqrLength()
                        : (std::numeric_limits<float>::max)();
    UnitBaseAI* chosen = nullptr;
    for (auto& ref : registry->GetUnits(Other(user))) {
        UnitBaseAI* enemy = ref.Get();
        // The limit is tested with "greater than": an enemy with 5 attackers still accepts a
        // sixth, and one with 6 is passed over.
        if (!enemy || enemy->Targets > kMaxTargets || enemy->currentState == State::Idle) continue;
        if (const tf::HPController* hp = enemy->hpController.Get(); !hp || hp->IsDead()) continue;
        float distance = (enemy->GetTransform().Position() - here).SqrLength();
        // Strictly closer: on equal distances the earlier unit in the list stays chosen.
        if (distance < closest) {
            closest = distance;
            chosen = enemy;
        }
    }
    return chosen;
}

void UnitBaseAI::UpdateAttackState() {
    tf::HPController* target = targetHPController.Get();
    // The order of the tests matters: validity comes first, so the target is used only when it is
    // there.
    if (!IsTargetHPControllerValid() || !CanAttack(target->GetTransform(), gotoTargetOffset)) {
        // The time gathered so far carries over to the next target.
        SetState(State::GotoTarget);
        return;
    }
    body2D->SetVelocity({});
    attackDelay += engine::Time::FixedDeltaTime();
    // The delay is asked for anew in each attack step, so a modifier can shorten a wait already
    // running. With 0.9 seconds gathered towards 1.5, a rage that cuts the delay to 0.5 lets the
    // unit strike at once.
    if (attackDelay > GetFinalDamageDelay()) {
        attackDelay = 0;
        if (IsRanged())
            RangeAttack();
        else
            MeleeAttack();
    }
}

void UnitBaseAI::UpdateSpriteRender() {
    auto* sprite = SpriteView.Get();
    if (!sprite || !engine::Engine::Current().Presents()) return; // the facing and the walk are looks
    if (auto* target = targetHPController.Get())
        sprite->flipX =
            target->GetTransform().Position().x - GetTransform().Position().x + gotoTargetOffset.x >= 0;

    // The walking squash bounces between 0 and 1; the value may overshoot, the look does not.
    lerpValue += unitData->BaseMovementSpeed *
                 (engine::Time::FixedDeltaTime() * static_cast<float>(lerpDirection)) / 30;
    // The direction follows from the side that was overshot rather than from flipping the sign, so
    // a value still outside after one step keeps heading back in.
    if (lerpValue > 1 || lerpValue < 0) lerpDirection = lerpValue < 0 ? 1 : -1;
    constexpr float kSquash = 1.1f - 0.9f;
    // k runs from 0 to 0.2. At 0 the sprite is 0.9 wide and 1.1 high, at 0.1 it has its resting
    // size, and at 0.2 it is 1.1 wide and 0.9 high.
    float k = lerpValue < 0 ? 0 : (lerpValue > 1 ? kSquash : kSquash * lerpValue);
    sprite->GetTransform().SetLocalScale(
        {(0.9f + k) * spriteLocalScale.x, (1.1f - k) * spriteLocalScale.y, 1});
}

void UnitBaseAI::RangeAttack() {
    auto& templates = engine::Engine::Current().templates;
    engine::GameObject* shot = templates.Instantiate(Projectile, GetTransform().Position());
    auto* projectile = shot ? shot->GetComponent<UnitProjectileController>() : nullptr;
    if (!projectile) {
        // An instance that cannot fly is removed at once, or one would stay behind at every
        // attempted strike.
        if (shot) engine::Destroy(shot);
        engine::Log::Error("Projectile template '{}' of unit '{}' carries no projectile", Projectile, id);
        return;
    }
    // A shot carries the damage worked out at launch, while a lunge works it out on impact.
    projectile->Shoot(*targetHPController, GetFinalDamage(), GetGameObject());
}

void UnitBaseAI::MeleeAttack() {
    auto* sprite = SpriteView.Get();
    if (!sprite) {
        // Without a sprite there is no lunge to wait for, so the hit lands immediately.
        Strike(targetHPController);
        return;
    }
    Vec3 at = targetHPController->GetTransform().Position() + gotoTargetOffset;
    // The target is captured when the lunge starts, because the unit may have turned to another
    // one before the sprite arrives.
    Tween::Move(&sprite->GetGameObject(), at, kLungeTime).OnComplete([this, target = targetHPController] {
        Strike(target);
        if (auto* view = SpriteView.Get())
            Tween::LocalMove(&view->GetGameObject(), spriteLocalPosition, kLungeTime);
    });
}

void UnitBaseAI::Strike(const Ref<tf::HPController>& target) {
    // Damage counts at the moment of impact; a unit frozen by the end of its combat no longer strikes.
    if (isCombatOver) return;
    if (auto* hit = target.Get()) hit->Hit(GetFinalDamage(), &GetGameObject());
}

void UnitBaseAI::OnHit(tf::HPController&, int, engine::GameObject*) {
    if (auto* shake = objectShake.Get()) shake->Shake();
    if (auto* sprite = SpriteView.Get()) Utils::FlashSprite(&sprite->GetGameObject());
}

void UnitBaseAI::OnDeath(tf::HPController&, bool fromDestroy) {
    if (fromDestroy) return;
    // The list is moved out before the calls, so a modifier that changes the unit's list in
    // OnDeath does not disturb this loop. The dead unit keeps no modifiers afterwards.
    auto modifiers = std::move(unitModifiers);
    unitModifiers.clear();
    for (auto& modifier : modifiers)
        modifier->OnDeath();
}

void UnitBaseAI::OnRoundStart(bool) {
    // Units do not carry over: whatever still stands when a round starts is removed.
    engine::Destroy(&GetGameObject());
}

void UnitBaseAI::OnCombatEnd(tf::User) {
    isCombatOver = true;
    if (auto* body = body2D.Get()) {
        body->SetVelocity({});
        // Contacts do not move a kinematic body, so the frozen unit can no longer be pushed out of
        // place.
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
}

} // namespace tf
