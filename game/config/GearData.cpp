#include "game/config/GearData.h"

#include "game/config/GameData.h"

namespace tf {

bool GearData::IsUnlocked() const {
    if (LinkedUnit.empty()) return true;
    const UnitData* unit = GameData::Get().GetUnitData(LinkedUnit);
    return unit && unit->IsUnlocked();
}

} // namespace tf
