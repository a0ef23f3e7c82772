/*
 * Decides whether a gear is available by passing the question on to its linked unit's record in
 * GameData.
 */
#include "game/config/GearData.h"

#include "game/config/GameData.h"

namespace tf {

bool GearData::IsUnlockedAt(int arenaIndex, int arenaWins) const {
    if (LinkedUnit.empty()) return true;
    const UnitData* unit = GameData::Get().GetUnitData(LinkedUnit);
    return unit && unit->IsUnlockedAt(arenaIndex, arenaWins);
}

} // namespace tf
