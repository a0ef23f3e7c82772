/*
 * Gathers fixed steps until a pulse is due, then strengthens the allies around the owner; two
 * buffs of 1.2 raise 100 damage to 120 and then to 144.
 */
#include "game/units/AoEDamageModifier.h"

#include "engine/time/Time.h"
#include "game/health/HPController.h"
#include "game/units/DamageModifier.h"
#include "game/units/UnitBaseAI.h"
#include "game/units/UnitRegistry.h"

#include <memory>

namespace tf {

void AoEDamageModifier::OnPhysicsStep() {
    currentTimer += engine::Time::FixedDeltaTime();
    tf::UnitBaseAI* owner = UnitBaseAI();
    if (currentTimer <= BuffEverySec || !owner) return;
    currentTimer = 0;
    engine::Vec3 at = owner->GetTransform().Position();
    // Each ally gets an object of its own, because Init ties a modifier to one owner and
    // AddMofidier ignores an object it already holds.
    if (auto* registry = UnitRegistry::Instance())
        for (tf::UnitBaseAI* unit : registry->GetUnitsWithinRange(BuffRange, at, owner->User()))
            if (unit != owner && !unit->HPController()->IsDead())
                unit->AddMofidier(std::make_shared<DamageModifier>(BuffAmount));
    PlayPulse("Buff", "UnitBuff", at, BuffRange);
}

} // namespace tf
