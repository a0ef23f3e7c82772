/*
 * Adds a tenth of the target's maximum, cut to a whole number, so 255 hit points add 25; without a
 * target the damage stays unchanged.
 */
#include "game/units/BonusPercMaxHP.h"

#include "game/health/HPController.h"

namespace tf {

int BonusPercMaxHP::ModifyDamage(int attackDamage, HPController* attackTarget) {
    if (!attackTarget) return attackDamage;
    return attackDamage + static_cast<int>(static_cast<float>(attackTarget->GetCurrentMaxHP()) * 0.1f);
}

} // namespace tf
