/*
 * Exercises the grid controller on a three-by-two layout: where cells land in the world, what a
 * rebuild does to bought flags, how the state travels through JSON, which cell is closest to a
 * point and when a locked cell may be bought. The fixture's base resets the singletons, its
 * members then create the engine and fetch the controller, and its constructor registers data and
 * templates before a test calls RebuildGrid. Tests that need items call SpawnObjectLayer after the
 * rebuild, and those that check positions step the engine first.
 */
#include "merge/grid/GridController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "framework/core/PrefabConfig.h"
#include "framework/core/ScriptableInstance.h"
#include "merge/config/MergeData.h"
#include "merge/grid/GridConfig.h"
#include "merge/grid/GridItem.h"
#include "merge/grid/GridTemplates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tf {
namespace {

// Starts the singletons over before the fixture's members make any.
struct FreshSingletons {
    // This has to sit in a base class: bases are constructed before members, whereas a reset in
    // the fixture's constructor body would run after grid had already bound to its instance.
    FreshSingletons() { Singletons::ResetAllForTests(); }
};

// A grid laid out from a small layout made here, with the module's own templates and the shipped
// item sheet.
class GridControllerTest : public ::testing::Test, FreshSingletons {
protected:
    GridControllerTest() {
        MergeData::Register();
        GridTemplates::Register(engine.templates);
        auto prefabs = std::make_shared<PrefabConfig>();
        for (const char* id : {GridTemplates::kCell, GridTemplates::kMergeItem, GridTemplates::kStaticItem,
                               GridTemplates::kCellLock})
            prefabs->prefabs.push_back({id, {id}});
        engine::GameObject::Create("ScriptableInstance")
            ->AddComponent<ScriptableInstance>(std::vector<std::shared_ptr<ConfigAsset>>{prefabs});
        // The expected positions follow from this spacing: three columns centred on zero lie at
        // -2, 0 and 2, two rows at 0 and 2.
        GridConfig::Instance().CellSize = 2;
    }
    // A destructor's body runs before its members are destroyed, so the singletons are reset while
    // the engine still exists.
    ~GridControllerTest() override { Singletons::ResetAllForTests(); }

    // Three columns and two rows of tiles; (1, 1) costs 50.
    static GridLayoutData Layout() {
        GridLayoutData layout;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                layout.tileLayer[{x, y}] = "g";
                layout.UpdateGridSize(x, y);
            }
        // The cost is what makes this cell start out locked.
        layout.costLayer[{1, 1}] = 50;
        layout.objectLayer[{0, 0}] = "bolt";
        return layout;
    }

    // Declared ahead of grid because members are initialised in declaration order, so the engine
    // exists when the controller is first asked for.
    engine::Engine engine{std::make_unique<engine::HeadlessBackend>(),
                          engine::EngineConfig{.resourcesDir = TICKFORGE_TEST_RESOURCES}};
    GridController& grid = GridController::Instance();
};

TEST_F(GridControllerTest, ColumnsAreCentredOnZeroAndRowsRunAwayFromTheCamera) {
    grid.RebuildGrid(Layout(), GridTemplates::kCell);
    engine.Step();
    const float columns[] = {-2, 0, 2};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            GridCell* cell = grid.GetCell({x, y});
            ASSERT_NE(cell, nullptr);
            EXPECT_FLOAT_EQ(cell->Position().x, columns[x]);
            EXPECT_FLOAT_EQ(cell->Position().y, 2.0f * static_cast<float>(y));
            EXPECT_LT(cell->Position().z, 0) << "a little above the ground, towards the camera";
        }
    EXPECT_EQ(grid.GetCell({3, 0}), nullptr);
    // Leaving the grid gives null, as a coordinate outside it does; Up from row 0 leads to row 1.
    EXPECT_EQ(grid.GetCell({0, 0}, Direction::Down), nullptr);
    EXPECT_EQ(grid.GetCell({0, 0}, Direction::Up), grid.GetCell({0, 1}));
    EXPECT_TRUE(grid.GetCell({0, 0})->IsPurchased()) << "free";
    GridCell* locked = grid.GetCell({1, 1});
    EXPECT_FALSE(locked->IsPurchased());
    EXPECT_TRUE(locked->CanSelect());
    EXPECT_TRUE(locked->CellLockInstance) << "its lock comes with its first frame";
}

TEST_F(GridControllerTest, ASecondRebuildReplacesTheBoughtFlagsWithTheLayouts) {
    grid.RebuildGrid(Layout(), GridTemplates::kCell);
    grid.OverridePurchase({1, 1}, true);
    // Stored as false so that a leftover entry would show, since an unlisted coordinate reads as
    // true.
    grid.OverridePurchase({7, 7}, false); // a coordinate of another level
    grid.RebuildGrid(Layout(), GridTemplates::kCell);
    EXPECT_FALSE(grid.IsCellPurchased({1, 1}));
    EXPECT_TRUE(grid.IsCellPurchased({7, 7})) << "not listed: counts as bought";
    // Six entries, one for each tile, show that the foreign coordinate was dropped and not merely
    // switched to true.
    EXPECT_EQ(grid.purchasedCells.size(), 6u);
}

TEST_F(GridControllerTest, TheSavedStateNamesEachTiledCellWithItsCoordinateItemAndFlag) {
    GridLayoutData layout = Layout();
    grid.RebuildGrid(layout, GridTemplates::kCell);
    grid.SpawnObjectLayer(layout);
    nlohmann::json saved = grid.GetGridState();
    ASSERT_EQ(saved.size(), 6u);
    EXPECT_EQ(saved[0], nlohmann::json::parse(R"({"coord": {"x": 0, "y": 0}, "itemId": "bolt",
                                                  "isCellPurchased": true})"));
    // Cells are saved row by row, so (1, 1) has index 1 * 3 + 1 = 4.
    EXPECT_EQ(saved[4], nlohmann::json::parse(R"({"coord": {"x": 1, "y": 1}, "itemId": "",
                                                  "isCellPurchased": false})"));

    // SpawnObjectLayer is not called after this rebuild, which leaves it to OverrideGridData to
    // bring the bolt back from the JSON.
    grid.RebuildGrid(layout, GridTemplates::kCell);
    grid.OverrideGridData(saved.get<std::vector<CellData>>());
    ASSERT_NE(grid.GetCell({0, 0})->GetGridItem(), nullptr);
    EXPECT_EQ(grid.GetCell({0, 0})->GetGridItem()->Id(), "bolt");
    EXPECT_FALSE(grid.IsCellPurchased({1, 1}));
}

TEST_F(GridControllerTest, TheClosestCellIgnoresHeightAndGoesToTheEarlierRowOnATie) {
    grid.RebuildGrid(Layout(), GridTemplates::kCell);
    engine.Step();
    // Halfway between (0, 0) and (1, 0), and far above them.
    EXPECT_EQ(grid.GetClosestCell({-1, 0, -30}, false, false), grid.GetCell({0, 0}));
    // Between (1, 0) and (1, 1).
    EXPECT_EQ(grid.GetClosestCell({0, 1, 0}, false, false), grid.GetCell({1, 0}));
    // The point lies exactly on (1, 1). With that cell skipped, (1, 0), (0, 1) and (2, 1) are all
    // 2 away, and the earlier row wins.
    EXPECT_EQ(grid.GetClosestCell({0, 2, 0}, false, true), grid.GetCell({1, 0})) << "(1, 1) is locked";
    EXPECT_EQ(grid.GetClosestCell({0, 2, 0}, false, false, 3), nullptr) << "no cell of cluster 3";
}

// The locked cell's direct neighbours hold obstacles in all three cases, and only the corner (0,
// 0), diagonal to it, varies. The answer therefore has to come from looking on past the occupied
// neighbours.
TEST_F(GridControllerTest, ALockedCellCanBeBoughtOnlyNextToOpenGround) {
    struct Case {
        const char* name;
        const char* atCorner; // the item at (0, 0); every other bought cell holds an obstacle
        bool unlocked;
    };
    for (Case c :
         {Case{"obstacles all round", "scrap_pile", false},
          Case{"a movable item two steps off", "bolt", true}, Case{"a free cell two steps off", "", true}}) {
        SCOPED_TRACE(c.name);
        GridLayoutData layout = Layout();
        // Drops the bolt that Layout puts at (0, 0), so the corner holds just what the case names.
        layout.objectLayer.clear();
        for (GridCoord at : {GridCoord{1, 0}, GridCoord{2, 0}, GridCoord{0, 1}, GridCoord{2, 1}})
            layout.objectLayer[at] = "scrap_pile";
        if (*c.atCorner) layout.objectLayer[{0, 0}] = c.atCorner;
        grid.RebuildGrid(layout, GridTemplates::kCell);
        grid.SpawnObjectLayer(layout);
        EXPECT_EQ(grid.GetCell({1, 1})->IsPurchaseUnlocked(), c.unlocked);
    }
}

} // namespace
} // namespace tf
