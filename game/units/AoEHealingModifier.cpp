/*
 * Gathers fixed steps and, once their sum has passed HealEverySec, heals the owner's side around
 * it and plays the pulse.
 */
#include "game/units/AoEHealingModifier.h"

#include "engine/time/Time.h"
#include "game/health/HPController.h"
#include "game/units/UnitBaseAI.h"
#include "game/units/UnitRegistry.h"

namespace tf {

void AoEHealingModifier::OnPhysicsStep() {
    currentTimer += engine::Time::FixedDeltaTime();
    tf::UnitBaseAI* owner = UnitBaseAI();
    if (currentTimer <= HealEverySec || !owner) return;
    currentTimer = 0;
    engine::Vec3 at = owner->GetTransform().Position();
    // The owner is not filtered out, unlike in the damage pulse, so it heals itself as well; the
    // dead are passed over.
    if (auto* registry = UnitRegistry::Instance())
        for (tf::UnitBaseAI* unit : registry->GetUnitsWithinRange(HealRange, at, owner->User()))
            if (!unit->HPController()->IsDead()) unit->HPController()->Heal(HealAmount);
    PlayPulse("Heal", "UnitHeal", at, HealRange);
}

} // namespace tf
