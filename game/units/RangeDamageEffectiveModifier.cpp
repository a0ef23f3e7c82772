/*
 * Multiplies the damage when the target's object carries a UnitBaseAI that is ranged; a missing
 * target, or one without that component, leaves the damage as it came in.
 */
#include "game/units/RangeDamageEffectiveModifier.h"

#include "engine/core/GameObject.h"

#include "game/health/HPController.h"
#include "game/units/UnitBaseAI.h"

namespace tf {

int RangeDamageEffectiveModifier::ModifyDamage(int attackDamage, HPController* attackTarget) {
    auto* target = attackTarget ? attackTarget->GetComponent<tf::UnitBaseAI>() : nullptr;
    return target && target->IsRanged() ? attackDamage * DamageBoost : attackDamage;
}

} // namespace tf
