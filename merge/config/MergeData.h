#pragma once

#include "framework/data/DataLoader.h"
#include "framework/data/GridLayoutData.h"
#include "framework/data/InsertionOrderedMap.h"
#include "merge/config/GridItemData.h"
#include "merge/config/GridLevelData.h"

#include <string_view>

namespace tf {

// The merge grid's records: the data loader's Merge step. Missing files are not problems: an item or
// level list falls back to "Merge_Game_Data", a layer to "Level 0-0", and then to nothing.
class MergeData : public DataLoader::Part {
public:
    static constexpr const char* GridItemsFile = "Merge_Game_Data/GRID_ITEMS";
    static constexpr const char* GridLevelsFile = "Merge_Game_Data/GRID_LEVELS";
    static constexpr const char* ListFallback = "Merge_Game_Data";
    static constexpr const char* LayerFallback = "Level 0-0";

    static MergeData& Get() { return DataLoader::Instance().GetPart<MergeData>(); }
    // Makes the loader read the merge sheets when it is constructed; the app calls it at start.
    static void Register();

    InsertionOrderedMap<tf::GridItemData> GridItemData;
    InsertionOrderedMap<tf::GridLevelData> GridLevelData;
    InsertionOrderedMap<tf::GridLayoutData> GridLayoutData;

    const tf::GridItemData* GetGridItemData(std::string_view id) const { return GridItemData.Find(id); }

    void Load(DataLoader& loader) override;

private:
    void LoadItems(DataLoader& loader);
    void LoadLevels(DataLoader& loader);
    void LoadLayouts(DataLoader& loader);
};

} // namespace tf
