#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace tf {

class HPController;
class UnitBaseAI;

// A small rule attached to a unit: it changes the damage or the rhythm of its strikes, or acts on the
// units around it in every physics step the unit is not stopped. Owned by the unit's modifier list.
class UnitModifier {
public:
    virtual ~UnitModifier() = default;

    // The modifier of that name in the UNITS sheet, or none for a name that names no kind.
    static std::shared_ptr<UnitModifier> Create(const std::string& name);

    tf::UnitBaseAI* UnitBaseAI() const;
    void Init(tf::UnitBaseAI& owner);

    virtual void OnPhysicsStep() {}
    // When the unit dies, not when it is destroyed alive.
    virtual void OnDeath() {}
    // Both leave the unit's own strikes as they are unless the kind changes them.
    virtual int ModifyDamage(int attackDamage, HPController*) { return attackDamage; }
    // attackSpeed is the time between two strikes.
    virtual float ModifyDamageDelay(float attackSpeed, HPController*) { return attackSpeed; }

protected:
    // The sound and the effect of an area pulse, the effect scaled to the pulse's reach.
    static void PlayPulse(const std::string& sound, const std::string& effect, engine::Vec3 at, float range);

private:
    engine::Ref<tf::UnitBaseAI> unit;
};

} // namespace tf
