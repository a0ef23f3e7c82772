#pragma once

#include "game/units/UnitModifier.h"

namespace tf {

// Every BuffEverySec of unstopped steps, gives each other living unit of its side within BuffRange one
// more DamageModifier of BuffAmount. The buffs stack and stay for as long as the buffed unit lives.
class AoEDamageModifier : public UnitModifier {
public:
    float BuffEverySec = 2;
    float BuffAmount = 1.2f;
    float BuffRange = 3.5f;

    void OnPhysicsStep() override;

private:
    float currentTimer = 0;
};

} // namespace tf
