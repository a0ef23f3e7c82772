#pragma once

#include "game/units/UnitModifier.h"

namespace tf {

// Strikes at ranged units hit DamageBoost times as hard; melee units and walls take the plain damage.
class RangeDamageEffectiveModifier : public UnitModifier {
public:
    int DamageBoost = 3;

    int ModifyDamage(int attackDamage, HPController* attackTarget) override;
};

} // namespace tf
