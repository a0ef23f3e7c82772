#include "game/config/GameData.h"

#include <memory>

namespace tf {

void GameData::Register() {
    DataLoader::RegisterPart(DataLoader::Step::Game, [] { return std::make_unique<GameData>(); });
}

void GameData::Load(DataLoader& loader) {
    size_t before = loader.Problems().size();
    LoadUnits(loader);
    // A unit row that did not read would make its gears look unlinked too.
    LoadGears(loader, loader.Problems().size() == before);
}

void GameData::LoadUnits(DataLoader& loader) {
    loader.ReadSheet("UNITS", [this](SheetRow& row) {
        tf::UnitData unit;
        unit.Id = row.String("id");
        unit.Icon = row.String("icon");
        unit.BaseDamage = row.Int("baseDamage");
        unit.BaseHealth = row.Int("baseHealth");
        unit.BaseCost = row.Int("baseCost");
        unit.DamagePerLevel = row.Int("damagePerLevel");
        unit.HealthPerLevel = row.Int("healthPerLevel");
        unit.CostPerLevel = row.Int("costPerLevel");
        unit.Range = row.Float("range");
        unit.DamageDelay = row.Float("damageDelay");
        unit.SpawnLanePerc = row.Float("spawnLanePerc");
        unit.BaseMovementSpeed = row.Float("baseMovementSpeed");
        unit.Threshold = row.Int("threshold");
        unit.UnlockArenaIndex = row.Int("unlockArena");
        unit.UnlockBattleIndex = row.Int("unlockBattle");
        unit.Modifier = row.String("modifier");
        if (!row.Ok()) return;
        if (!UnitData.TryAdd(unit.Id, unit))
            return row.Fail("id", "this id is already used by an earlier row");
        SortedUnitData.push_back(UnitData.Find(unit.Id));
        // Kept all the same: the sheets are trusted, the designer is told.
        if (unit.Threshold <= 0)
            row.Fail("threshold", "must be above 0, or a spawner orders units without end");
        if (!unit.Modifier.empty() && !tf::UnitData::IsModifierKind(unit.Modifier))
            row.Fail("modifier", "no modifier has this name");
    });
}

void GameData::LoadGears(DataLoader& loader, bool checkLinks) {
    loader.ReadSheet("GEARS", [this, checkLinks](SheetRow& row) {
        tf::GearData gear;
        gear.Id = row.String("id");
        gear.Cost = row.Int("cost");
        gear.DropRate = row.Float("dropRate");
        gear.LinkedUnit = row.String("linkedUnit");
        if (!row.Ok()) return;
        if (!GearData.TryAdd(gear.Id, gear))
            return row.Fail("id", "this id is already used by an earlier row");
        if (checkLinks && !gear.LinkedUnit.empty() && !UnitData.Contains(gear.LinkedUnit))
            row.Fail("linkedUnit", "no unit has this id, so the gear is never offered");
    });
}

} // namespace tf
