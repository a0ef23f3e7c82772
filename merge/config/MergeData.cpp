/*
 * Fills three tables in order: items, levels, then one layout for each level. Item and level
 * sheets are read row by row, and a row with a problem is reported and left out. Layouts are made
 * from four layer texts per level, two of which are first scanned for bad numbers. Register must
 * run before the loader is constructed, or this part isn't created with it.
 */
#include "merge/config/MergeData.h"

#include "framework/data/CellParse.h"

#include <memory>

namespace tf {

namespace {

const char* const UsedId = "this id is already used by an earlier row";

// The layer reader only logs a bad number; naming its line and column is what a designer needs.
void CheckNumberLayer(DataLoader& loader, const std::string& file, std::string_view text) {
    int line = 0;
    size_t start = 0;
    // The equal case matters: it also visits an empty last line, and the step past the end then
    // stops the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view content = text.substr(start, end - start);
        ++line;
        int column = 0;
        size_t cellStart = 0;
        while (cellStart <= content.size()) {
            size_t comma = content.find(',', cellStart);
            if (comma == std::string_view::npos) comma = content.size();
            std::string_view cell = TrimCell(content.substr(cellStart, comma - cellStart));
            ++column;
            if (!cell.empty() && cell != "B" && !ParseIntCell(cell))
                loader.Report({file, line, column, std::string(cell), "not an int"});
            cellStart = comma + 1;
        }
        start = end + 1;
    }
}

} // namespace

void MergeData::Register() {
    DataLoader::RegisterPart(DataLoader::Step::Merge, [] { return std::make_unique<MergeData>(); });
}

void MergeData::Load(DataLoader& loader) {
    // Levels must come before layouts, which are looked up by walking the level table.
    LoadItems(loader);
    LoadLevels(loader);
    LoadLayouts(loader);
}

void MergeData::LoadItems(DataLoader& loader) {
    std::string text = loader.LoadFileDataAtRoot(GridItemsFile, ListFallback);
    loader.ReadTableRows(fmt::format("Data/{}", GridItemsFile), text, [this](SheetRow& row) {
        // The tf:: prefix is needed because the member table of the same name hides the type
        // inside this class.
        tf::GridItemData item;
        item.id = row.String("id");
        item.mergeResult = row.String("mergeResult");
        item.type = row.String("type");
        item.icon = row.String("icon");
        item.prefabId = row.String("prefabId");
        // An empty level cell is allowed and leaves the default of 0.
        if (!row.IsEmpty("level")) item.level = row.Int("level");
        if (!row.Ok()) return;
        // The first row with an id wins; a later one is reported and doesn't replace it.
        if (!GridItemData.TryAdd(item.id, item)) row.Fail("id", UsedId);
    });
}

void MergeData::LoadLevels(DataLoader& loader) {
    std::string text = loader.LoadFileDataAtRoot(GridLevelsFile, ListFallback);
    loader.ReadTableRows(fmt::format("Data/{}", GridLevelsFile), text, [this](SheetRow& row) {
        tf::GridLevelData level;
        level.levelId = row.String("levelId");
        level.cellId = row.String("cellId");
        if (!row.Ok()) return;
        if (!GridLevelData.TryAdd(level.levelId, level)) row.Fail("levelId", UsedId);
    });
}

void MergeData::LoadLayouts(DataLoader& loader) {
    for (auto& [levelId, level] : GridLevelData) {
        // Named apart: clang 14 cannot capture a structured binding.
        auto layer = [&loader, &id = levelId](const char* name) {
            return loader.LoadFileDataAtRoot(id + name, LayerFallback);
        };
        std::string tiles = layer("/TILE_LAYER");
        std::string objects = layer("/OBJECT_LAYER");
        std::string costs = layer("/COST_LAYER");
        std::string clusters = layer("/CLUSTER_LAYER");
        CheckNumberLayer(loader, "Data/" + levelId + "/COST_LAYER", costs);
        CheckNumberLayer(loader, "Data/" + levelId + "/CLUSTER_LAYER", clusters);
        // The scan above only reports, so the layout is built from the same text even when a
        // number was bad.
        GridLayoutData.InsertOrAssign(levelId, CSVReader::ReadGridLayoutCSV(costs, objects, tiles, clusters));
    }
}

} // namespace tf
