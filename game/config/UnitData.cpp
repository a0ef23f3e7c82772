/*
 * Works out a unit's stats, upgrade price, texts and unlocking from its sheet row. The row stays
 * fixed while the upgrade level lives in the save database under LevelKey. The stat and price
 * methods take the level as an argument, so they serve units at levels other than the saved one.
 */
#include "game/config/UnitData.h"

#include "framework/data/DataLoader.h"
#include "framework/save/Database.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tf {

int ScaleByLevel(int base, int perLevel, int level, float mult) {
    int s = base + level * perLevel;
    float p = static_cast<float>(s) * mult;
    // nearbyint under the default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(static_cast<double>(p)));
}

bool UnitData::IsModifierKind(std::string_view name) {
    // The string_view operand makes this compare characters, not pointers.
    return std::find(std::begin(ModifierKinds), std::end(ModifierKinds), name) != std::end(ModifierKinds);
}

std::string UnitData::Name() const {
    return DataLoader::Instance().GetLocalized("Unit_" + Id);
}

std::string UnitData::Description() const {
    return DataLoader::Instance().GetLocalized("Unit_" + Id + "_description");
}

std::string UnitData::LevelKey() const {
    return "unit_level_" + Id;
}

int UnitData::GetLevel() const {
    return Database::Instance().GetData<int>(LevelKey(), 0);
}

void UnitData::AddLevel() const {
    Database::Instance().SetData<int>(LevelKey(), GetLevel() + 1, true);
}

int UnitData::GetDamage(int level, float mult) const {
    return ScaleByLevel(BaseDamage, DamagePerLevel, level, mult);
}

int UnitData::GetHealth(int level, float mult) const {
    return ScaleByLevel(BaseHealth, HealthPerLevel, level, mult);
}

int UnitData::GetCost(int level) const {
    return BaseCost + level * CostPerLevel;
}

bool UnitData::IsUnlockedAt(int arenaIndex, int arenaWins) const {
    // With unlock arena 2 and battle 3, arena 2 needs 3 wins, arena 3 needs none, and arena 1
    // never qualifies.
    return UnlockArenaIndex < arenaIndex ||
           (UnlockArenaIndex == arenaIndex && arenaWins >= UnlockBattleIndex);
}

} // namespace tf
