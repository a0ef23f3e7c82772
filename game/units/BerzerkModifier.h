#pragma once

#include "game/units/UnitModifier.h"

namespace tf {

// Below half its hit points the unit strikes half again as hard and three times as often.
class BerzerkModifier : public UnitModifier {
public:
    int ModifyDamage(int attackDamage, HPController* attackTarget) override;
    float ModifyDamageDelay(float attackSpeed, HPController* attackTarget) override;

private:
    bool IsRaging() const;
};

} // namespace tf
