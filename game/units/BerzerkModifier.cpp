/*
 * Checks the owner's share of hit points at every query, so the rage ends again once healing
 * brings the unit back to half.
 */
#include "game/units/BerzerkModifier.h"

#include "game/health/HPController.h"
#include "game/units/UnitBaseAI.h"

namespace tf {

bool BerzerkModifier::IsRaging() const {
    tf::UnitBaseAI* unit = UnitBaseAI();
    return unit && unit->HPController() && unit->HPController()->GetHPPerc() < 0.5f;
}

int BerzerkModifier::ModifyDamage(int attackDamage, HPController*) {
    // The fraction is cut off: 15 damage becomes 22, not 22.5.
    return IsRaging() ? static_cast<int>(static_cast<float>(attackDamage) * 1.5f) : attackDamage;
}

float BerzerkModifier::ModifyDamageDelay(float attackSpeed, HPController*) {
    return IsRaging() ? attackSpeed / 3 : attackSpeed;
}

} // namespace tf
