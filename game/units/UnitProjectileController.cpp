/*
 * Flies a shot along an arc to its target and deals the damage on landing. Shoot records the
 * start, target, shooter and damage and sets the flight going. Update then moves the shot on each
 * frame and, once MovementTime has passed, hands over to Land, which hits one target or an area
 * and destroys the shot. The end of the combat removes a shot in flight without a hit.
 */
#include "game/units/UnitProjectileController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "framework/core/VFXConfig.h"
#include "game/health/HPController.h"
#include "game/match/CombatMatchController.h"
#include "game/match/MatchPauseLink.h"
#include "game/units/UnitBaseAI.h"
#include "game/units/UnitRegistry.h"

#include <cmath>
#include <numbers>

namespace tf {

using engine::Vec3;

void UnitProjectileController::Shoot(HPController& shotTarget, int shotDamage, engine::GameObject& shooter) {
    toPosition = shotTarget.GetTransform().Position();
    GetTransform().SetEulerAngles({0, GetTransform().EulerAngles().y, 0});
    fromPosition = GetTransform().Position();
    target = &shotTarget;
    source = &shooter;
    damage = shotDamage;
    isMoving = true;
    // The side is copied at launch, so Land can tell who the enemies are without asking the
    // shooter.
    if (auto* unit = shooter.GetComponent<UnitBaseAI>()) User = unit->User();
    combatEndConnection = CombatMatchController::Instance().onCombatEnd.Add([this](tf::User) {
        // Cleared as well, so that an Update still to come before the object is gone cannot land
        // the shot.
        isMoving = false;
        engine::Destroy(&GetGameObject());
    });
}

void UnitProjectileController::Update() {
    if (!isMoving) return;
    elapsedTime += engine::Time::DeltaTime();
    float t = engine::Clamp01(elapsedTime / MovementTime);
    float e = EaseFastEnds(t);

    // A living target is followed; a dead or vanished one leaves the point it stood at when shot.
    HPController* aim = target.Get();
    Vec3 goal = aim && !aim->IsDead() ? aim->GetTransform().Position() : toPosition;
    // The sine is 0 at both ends and 1 at e = 0.5, so the shot stands kArcHeight above the
    // straight line halfway and meets it again at the goal.
    float h = std::sin(std::numbers::pi_v<float> * e);
    // Worked out from the fixed start instead of the current position, so a moving target bends
    // the path without adding up errors.
    Vec3 next = fromPosition + (goal - fromPosition) * engine::Clamp01(e);
    next.y += kArcHeight * h;

    // The picture points along +y; turn it along the path in the field plane, when it is seen.
    Vec3 current = GetTransform().Position();
    Vec3 step = next - current;
    if (float length = step.Length(); length > 1e-5f && engine::Engine::Current().Presents()) {
        // Measures the turn from +y: a step straight up gives 0 degrees, one along +x gives -90.
        float angle = std::atan2(-step.x / length, step.y / length) * engine::kRadToDeg;
        GetTransform().SetEulerAngles({0, 0, angle});
    }
    GetTransform().SetPosition(next);

    if (t >= 1) {
        isMoving = false;
        Land(next);
    }
}

void UnitProjectileController::Land(Vec3 at) {
    bool panelOpen = MatchPauseLink::IsAnyPanelOpen();
    engine::GameObject* shooter = source.Get();
    // The area hit needs a shooter that still exists. Without one, even an area shot takes the
    // branch below and hits only its target.
    if (AoE > 0 && !panelOpen && shooter) {
        tf::User enemies = User == tf::User::Player ? tf::User::Opponent : tf::User::Player;
        if (auto* registry = UnitRegistry::Instance())
            for (UnitBaseAI* unit : registry->GetUnitsWithinRange(AoE, at, enemies))
                unit->HPController()->Hit(damage, shooter);
        // A wall is not in the unit lists, so it takes its hit on its own.
        if (HPController* aim = target.Get(); aim && !aim->GetComponent<UnitBaseAI>())
            aim->Hit(damage, shooter);
        if (VFXConfig* effects = VFXConfig::Instance())
            if (engine::GameObject* shown = effects->Spawn(AoEVFX, at))
                shown->GetTransform().SetLocalScale(Vec3::One() * AoE);
    } else if (HPController* aim = target.Get(); aim && !panelOpen) {
        aim->Hit(damage, shooter);
    }
    // Landing ends the shot even when an open panel or a vanished target kept it from dealing
    // damage.
    engine::Destroy(&GetGameObject());
}

} // namespace tf
