#pragma once

#include "game/units/UnitModifier.h"

namespace tf {

// Scales the damage; the area buff stacks one more of these on its allies at every pulse.
class DamageModifier : public UnitModifier {
public:
    float Modifier = 1;

    DamageModifier() = default;
    explicit DamageModifier(float modifier) : Modifier(modifier) {}

    int ModifyDamage(int attackDamage, HPController*) override {
        return static_cast<int>(Modifier * static_cast<float>(attackDamage));
    }
};

} // namespace tf
