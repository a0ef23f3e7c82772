/*
 * Fills the unit and gear records from their sheets when the data loader runs its Game step. Load
 * reads units before gears, because a gear's link is looked up among the units already stored.
 * Each row is read into a local record, dropped if it is not Ok, then added under its id and
 * checked for the names it refers to.
 */
#include "game/config/GameData.h"

#include <memory>

namespace tf {

void GameData::Register() {
    DataLoader::RegisterPart(DataLoader::Step::Game, [] { return std::make_unique<GameData>(); });
}

void GameData::Load(DataLoader& loader) {
    // Any problem in the units, even an unknown modifier, raises the count and turns the link
    // check off.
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
        // A number out of range takes the soldier's value, so that matches still end.
        unit.BaseDamage = row.IntAtLeast("baseDamage", 1, 10);
        unit.BaseHealth = row.IntAtLeast("baseHealth", 1, 60);
        unit.BaseCost = row.IntAtLeast("baseCost", 0, 100);
        unit.DamagePerLevel = row.IntAtLeast("damagePerLevel", 0, 2);
        unit.HealthPerLevel = row.IntAtLeast("healthPerLevel", 0, 12);
        unit.CostPerLevel = row.IntAtLeast("costPerLevel", 0, 50);
        unit.Range = row.FloatAbove("range", 0, 1.6f);
        unit.DamageDelay = row.FloatAbove("damageDelay", 0, 1);
        unit.SpawnLanePerc = row.FloatBetween("spawnLanePerc", 0, 1, 0.25f);
        unit.BaseMovementSpeed = row.FloatAbove("baseMovementSpeed", 0, 150);
        unit.Threshold = row.IntAtLeast("threshold", 1, 24);
        unit.UnlockArenaIndex = row.IntAtLeast("unlockArena", 0, 0);
        unit.UnlockBattleIndex = row.IntAtLeast("unlockBattle", 0, 0);
        unit.Modifier = row.String("modifier");
        if (!row.Ok()) return;
        // The first row with an id wins; returning here also keeps a duplicate out of
        // SortedUnitData.
        if (!UnitData.TryAdd(unit.Id, unit))
            return row.Fail("id", "this id is already used by an earlier row");
        // Points at the map's record, not the local one, so stored units must keep their address
        // while this list is in use. Nothing sorts it: the order is that of the rows.
        SortedUnitData.push_back(UnitData.Find(unit.Id));
        // Checked after storing, so a unit with an unknown modifier is reported but stays in the
        // game.
        if (!unit.Modifier.empty() && !tf::UnitData::IsModifierKind(unit.Modifier))
            row.Fail("modifier", "no modifier has this name");
    });
}

void GameData::LoadGears(DataLoader& loader, bool checkLinks) {
    loader.ReadSheet("GEARS", [this, checkLinks](SheetRow& row) {
        tf::GearData gear;
        gear.Id = row.String("id");
        // Buying must cost: a cost below 1 would pay the buyer or fill the board for nothing.
        gear.Cost = row.IntAtLeast("cost", 1, 30);
        gear.DropRate = row.FloatAtLeast("dropRate", 0, 0.5f);
        gear.LinkedUnit = row.String("linkedUnit");
        if (!row.Ok()) return;
        if (!GearData.TryAdd(gear.Id, gear))
            return row.Fail("id", "this id is already used by an earlier row");
        // An empty link is valid and means always available. The gear is already stored, so a bad
        // link only adds a report.
        if (checkLinks && !gear.LinkedUnit.empty() && !UnitData.Contains(gear.LinkedUnit))
            row.Fail("linkedUnit", "no unit has this id, so the gear is never offered");
    });
}

} // namespace tf
