/*
 * Each side has its own list of unit handles and its own wall handle, and the queries walk one
 * side's list in order. A handle is resolved before use and passed over when it yields null.
 */
#include "game/units/UnitRegistry.h"

#include "game/health/HPController.h"
#include "game/units/UnitBaseAI.h"

#include <algorithm>

namespace tf {

const UnitRegistry::UnitList& UnitRegistry::GetUnits(User user) const {
    // One shared empty list lets a side without an entry be answered by reference, without
    // inserting into the map from a const method.
    static const UnitList none;
    auto it = units.find(user);
    return it == units.end() ? none : it->second;
}

bool UnitRegistry::AreAllUnitDead(User user) const {
    for (auto& ref : GetUnits(user))
        if (UnitBaseAI* unit = ref.Get())
            if (unit->HPController() && !unit->HPController()->IsDead()) return false;
    // Also reached for a side with no units, which therefore counts as all dead.
    return true;
}

std::vector<UnitBaseAI*> UnitRegistry::GetUnitsWithinRange(float range, engine::Vec3 fromPosition,
                                                           User user) const {
    std::vector<UnitBaseAI*> found;
    for (auto& ref : GetUnits(user)) {
        UnitBaseAI* unit = ref.Get();
        // A unit exactly at range is left out.
        if (unit && unit->HPController() &&
            engine::Vec3::Distance(unit->GetTransform().Position(), fromPosition) < range)
            found.push_back(unit);
    }
    return found;
}

void UnitRegistry::Add(UnitBaseAI& unit) {
    units[unit.User()].emplace_back(&unit);
}

void UnitRegistry::Remove(UnitBaseAI& unit) {
    std::erase(units[unit.User()], engine::Ref<UnitBaseAI>(&unit));
}

void UnitRegistry::Clear() {
    units[User::Player].clear();
    units[User::Opponent].clear();
}

void UnitRegistry::SetWall(User owner, HPController* wall) {
    walls[owner] = engine::Ref<HPController>(wall);
}

HPController* UnitRegistry::Wall(User owner) const {
    auto it = walls.find(owner);
    return it == walls.end() ? nullptr : it->second.Get();
}

} // namespace tf
