#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/core/SceneSingleton.h"
#include "game/config/User.h"

#include <map>
#include <vector>

namespace tf {

class HPController;
class UnitBaseAI;

// The landed, fighting units of each side in landing order and each side's wall: what a unit asks
// about its neighbours and its targets. The combat scene fills it as units land and die.
class UnitRegistry : public SceneSingleton<UnitRegistry> {
public:
    using UnitList = std::vector<engine::Ref<UnitBaseAI>>;

    // The live list, not a copy.
    const UnitList& GetUnits(User user) const;
    bool AreAllUnitDead(User user) const;
    // Units of the side closer than range (3D), dead ones included; valid for the current call.
    std::vector<UnitBaseAI*> GetUnitsWithinRange(float range, engine::Vec3 fromPosition, User user) const;

    void Add(UnitBaseAI& unit);
    void Remove(UnitBaseAI& unit);
    void Clear();

    void SetWall(User owner, HPController* wall);
    // The hit points of the side's wall; nullptr without one.
    HPController* Wall(User owner) const;

private:
    std::map<User, UnitList> units;
    std::map<User, engine::Ref<HPController>> walls;
};

} // namespace tf
