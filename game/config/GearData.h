#pragma once

#include <string>

namespace tf {

// One gear type, a row of the GEARS sheet. Id is also the gear's template id.
struct GearData {
    std::string Id;
    int Cost = 0;
    float DropRate = 0;
    // The unit whose unlock makes this gear available; empty for always.
    std::string LinkedUnit;

    // Its linked unit is unlocked there (see UnitData::IsUnlockedAt); an unknown unit never is.
    bool IsUnlockedAt(int arenaIndex, int arenaWins) const;
};

} // namespace tf
