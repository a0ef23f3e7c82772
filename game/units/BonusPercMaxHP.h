#pragma once

#include "game/units/UnitModifier.h"

namespace tf {

// Every strike adds a tenth of the target's maximum hit points.
class BonusPercMaxHP : public UnitModifier {
public:
    int ModifyDamage(int attackDamage, HPController* attackTarget) override;
};

} // namespace tf
