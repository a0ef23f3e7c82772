/*
 * Checks the merge game's data twice over: the shipped files for content that fits together, and
 * small files written by the tests for how loading copes with gaps and mistakes. Data is read
 * through the MergeData singleton, and what went wrong is collected by the DataLoader as problems
 * with file, line and column. Files therefore have to be written before the first MergeData::Get
 * of a test, and the shipped-data fixture resets the singletons around its tests so that nothing
 * loaded earlier is reused.
 */
#include "merge/config/MergeData.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "framework/data/DataFolderFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using tf::DataLoader;
using tf::GridCoord;
using tf::MergeData;
using tf::engine::Log;

namespace {

class ShippedMergeDataTest : public ::testing::Test {
protected:
    // The engine is a member, so it is built before this runs and destroyed after TearDown. The
    // reset makes the next Get start from the shipped files.
    void SetUp() override {
        tf::Singletons::ResetAllForTests();
        Log::ClearCaptured();
    }
    void TearDown() override { tf::Singletons::ResetAllForTests(); }
    tf::engine::Engine engine{std::make_unique<tf::engine::HeadlessBackend>(),
                              tf::engine::EngineConfig{.resourcesDir = TICKFORGE_TEST_RESOURCES}};
};

TEST_F(ShippedMergeDataTest, TheItemChainClimbsToItsEnd) {
    auto& data = MergeData::Get();
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(DataLoader::Instance().Problems().empty())
        << DataLoader::Instance().Problems().front().ToString();
    const tf::GridItemData* item = data.GetGridItemData("bolt");
    ASSERT_NE(item, nullptr);
    std::set<std::string> seen;
    int stages = 1;
    // Follows mergeResult from item to item until one has none. The count starts at 1 for the
    // first item, and the set of seen ids ends the test if the chain runs in a circle, which would
    // otherwise loop forever.
    for (; !item->mergeResult.empty(); ++stages) {
        ASSERT_TRUE(seen.insert(item->id).second) << "the chain loops at " << item->id;
        const tf::GridItemData* next = data.GetGridItemData(item->mergeResult);
        ASSERT_NE(next, nullptr) << item->mergeResult;
        EXPECT_EQ(next->level, item->level + 1) << next->id;
        item = next;
    }
    EXPECT_GE(stages, 5);
}

// A layout's layers are separate maps keyed by cell, so they can disagree. Each tile needs a cost
// and a cluster, and each object needs a tile under it and a known item.
TEST_F(ShippedMergeDataTest, EveryLevelHasALayoutThatFitsTogether) {
    auto& data = MergeData::Get();
    ASSERT_GE(data.GridLevelData.size(), 2u);
    for (auto& [levelId, level] : data.GridLevelData) {
        SCOPED_TRACE(levelId);
        const tf::GridLayoutData* layout = data.GridLayoutData.Find(levelId);
        ASSERT_NE(layout, nullptr);
        EXPECT_GT(layout->GridWidth, 2);
        EXPECT_GT(layout->GridHeight, 2);
        bool freeCell = false;
        for (auto& [cell, tile] : layout->tileLayer) {
            ASSERT_TRUE(layout->costLayer.contains(cell)) << cell.x << "," << cell.y;
            ASSERT_TRUE(layout->clusterLayer.contains(cell)) << cell.x << "," << cell.y;
            // Free means a cost of zero or less in cluster 0. The two checks above must come
            // first, as at() throws for a missing cell.
            freeCell |= layout->costLayer.at(cell) <= 0 && layout->clusterLayer.at(cell) == 0;
        }
        EXPECT_TRUE(freeCell) << "the first cluster must have a free cell";
        for (auto& [cell, id] : layout->objectLayer) {
            EXPECT_TRUE(layout->tileLayer.contains(cell)) << id << " stands on no tile";
            EXPECT_NE(data.GetGridItemData(id), nullptr) << id;
        }
    }
}

// Tests on this fixture write their own files and name the ones they need.
class MergeFilesTest : public DataFolderFixture {};

TEST_F(MergeFilesTest, MissingFilesAreNoProblem) {
    auto& data = MergeData::Get();
    EXPECT_TRUE(data.GridItemData.empty());
    EXPECT_TRUE(data.GridLevelData.empty());
    EXPECT_TRUE(data.GridLayoutData.empty());
    // Other data may report problems with an empty folder, so only those whose file name contains
    // "Merge" are ruled out.
    for (auto& problem : DataLoader::Instance().Problems())
        EXPECT_EQ(problem.File.find("Merge"), std::string::npos) << problem.ToString();
}

// With no level list of its own, the level comes from the combined sheet. Its folder has just a
// tile layer, so costs and objects are taken from "Level 0-0": the same cell text is read as the
// number 4 in one layer and as the string "4" in the other.
TEST_F(MergeFilesTest, ListsAndLayersFallBack) {
    Write("Data/Merge_Game_Data.csv", "levelId,cellId,id,type\nlevel_a,cell,,");
    Write("Data/Level 0-0.csv", "4,4\n4,4\nx");
    Write("Data/level_a/TILE_LAYER.csv", "g,g\ng,g\nB");
    auto& data = MergeData::Get();
    ASSERT_NE(data.GridLevelData.Find("level_a"), nullptr);
    const tf::GridLayoutData& layout = *data.GridLayoutData.Find("level_a");
    // Two rows of two; the last line of the file adds no cell.
    EXPECT_EQ(layout.tileLayer.size(), 4u);
    EXPECT_EQ(layout.costLayer.at(GridCoord{1, 0}), 4);
    EXPECT_EQ(layout.objectLayer.at(GridCoord{0, 1}), "4");
}

TEST_F(MergeFilesTest, ABadLayerNumberIsReportedWhereItStands) {
    Write("Data/Merge_Game_Data/GRID_LEVELS.csv", "levelId,cellId\nlevel_a,cell");
    Write("Data/level_a/TILE_LAYER.csv", "g,g\ng,g\nB");
    Write("Data/level_a/COST_LAYER.csv", "0,0\n\n0,ten\nB");
    Write("Data/level_a/CLUSTER_LAYER.csv", "0,0\n0,0\nB");
    auto& data = MergeData::Get();
    std::vector<std::string> layerProblems;
    for (auto& problem : DataLoader::Instance().Problems())
        if (problem.File.starts_with("Data/level_a")) layerProblems.push_back(problem.ToString());
    EXPECT_EQ(layerProblems,
              std::vector<std::string>{"Data/level_a/COST_LAYER line 3, column 2 'ten': not an int"});
    EXPECT_TRUE(Log::WasLogged("Error processing CSV: ", spdlog::level::err));
    EXPECT_EQ(data.GridLayoutData.Find("level_a")->costLayer.size(), 3u) << "cells before the bad one stay";
    // An error in one layer does not stop the layer read from another file.
    EXPECT_EQ(data.GridLayoutData.Find("level_a")->clusterLayer.size(), 4u);
}

TEST_F(MergeFilesTest, DuplicateItemIdsAreProblems) {
    Write("Data/Merge_Game_Data/GRID_ITEMS.csv",
          "id,type,level,mergeResult,icon,prefabId\na,m,0,b,i,p\nb,m,,,i,p\na,m,1,,i,p");
    auto& data = MergeData::Get();
    EXPECT_EQ(data.GridItemData.size(), 2u);
    EXPECT_EQ(data.GetGridItemData("b")->level, 0);
    bool reported = false;
    for (auto& problem : DataLoader::Instance().Problems())
        reported |=
            problem.File == "Data/Merge_Game_Data/GRID_ITEMS" && problem.Line == 4 && problem.Column == 1;
    EXPECT_TRUE(reported);
}

} // namespace
