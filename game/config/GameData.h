#pragma once

#include "framework/data/DataLoader.h"
#include "framework/data/InsertionOrderedMap.h"
#include "game/config/GearData.h"
#include "game/config/UnitData.h"

#include <string_view>
#include <vector>

namespace tf {

// The game's records, from the UNITS and GEARS sheets: the data loader's Game step. Reach it with
// GameData::Get(); the dictionaries enumerate in sheet row order.
class GameData : public DataLoader::Part {
public:
    static GameData& Get() { return DataLoader::Instance().GetPart<GameData>(); }
    // Makes the loader read the game's sheets when it is constructed; the app calls it at start.
    static void Register();

    InsertionOrderedMap<tf::UnitData> UnitData;
    std::vector<const tf::UnitData*> SortedUnitData;
    InsertionOrderedMap<tf::GearData> GearData;

    // nullptr when no row has the id.
    const tf::UnitData* GetUnitData(std::string_view id) const { return UnitData.Find(id); }
    const tf::GearData* GetGearData(std::string_view id) const { return GearData.Find(id); }

    void Load(DataLoader& loader) override;

private:
    void LoadUnits(DataLoader& loader);
    void LoadGears(DataLoader& loader, bool checkLinks);
};

} // namespace tf
