#pragma once

#include "game/units/UnitModifier.h"

namespace tf {

// Every HealEverySec of unstopped steps, heals each living unit of its side within HealRange, itself
// included.
class AoEHealingModifier : public UnitModifier {
public:
    float HealEverySec = 5;
    int HealAmount = 20;
    float HealRange = 5;

    void OnPhysicsStep() override;

private:
    float currentTimer = 0;
};

} // namespace tf
