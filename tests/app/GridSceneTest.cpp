/*
 * Plays the merge grid headless through queued pointer input and checks the grid, the wallet, the
 * save and the effects that follow. A test opens a level, from its layout or from a saved state,
 * then taps and drags at screen points worked out from cell coordinates, stepping the engine so
 * that input is handled before results are read. The controllers and the database are reached
 * process-wide, so a new run destroys the old engine first, then resets that state, then builds
 * the next engine. Saved cells have to be written before the scene loads.
 */
#include "app/GridSceneBuilder.h"
#include "engine/render/Camera.h"
#include "engine/sdk/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "framework/camera/CameraController.h"
#include "framework/contextui/ContextUIController.h"
#include "framework/save/Database.h"
#include "framework/save/PlayerData.h"
#include "framework/selection/InputSelection.h"
#include "framework/ui/SceneCache.h"
#include "merge/grid/CellLockedContextUI.h"
#include "merge/grid/GridClusterController.h"
#include "merge/grid/GridController.h"
#include "merge/grid/GridHighlightController.h"
#include "merge/grid/GridItem.h"
#include "merge/grid/GridLevelLoader.h"
#include "merge/grid/ItemSpawnController.h"
#include "tests/app/AppTestRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace tf::app {
namespace {

using engine::Vec2;
using Items = std::map<GridCoord, std::string>;

constexpr const char* kLevel1 = "grid_level_1";

// The grid scene as the game opens it, played through the pointer. A level can start from a saved
// state, which lists only the cells it changes: every other cell keeps its layout's look, empty.
class GridSceneTest : public ::testing::Test {
protected:
    GridSceneTest() { StartOver(); }
    ~GridSceneTest() override {
        // The engine goes before the process-wide state is reset, the same order as in Restart,
        // and the next test starts with neither.
        game.reset();
        testing::StartOverAsAFreshProcess();
    }

    // A fresh game on a fresh data folder.
    void StartOver() {
        // The engine is let go before the assignment below destroys the folder it was given as its
        // dataDir. Restart then finds no game and skips the request to quit.
        game.reset();
        folder = std::make_unique<engine::ScratchFolder>();
        Restart();
    }
    // The game started again on the same data folder, as a new process would.
    void Restart() {
        // A game still running is asked to quit before it is destroyed, so a level in play ends
        // the way a player would end it.
        if (game) game->RequestQuit();
        game.reset();
        testing::StartOverAsAFreshProcess();
        game = std::make_unique<engine::Engine>(
            std::make_unique<engine::HeadlessBackend>(),
            engine::EngineConfig{
                .seed = 1, .dataDir = folder->path, .resourcesDir = TICKFORGE_TEST_RESOURCES});
        InstallGameServices(*game);
        RegisterScenes(*game);
    }

    // The defaults write neither cells nor a cluster index, so on a fresh folder the level opens
    // as on a first visit. Whatever is given goes into the database before LoadScene, for the
    // scene to find as if an earlier session had saved it.
    void Open(const std::string& level, const std::vector<CellData>& state = {}, int cluster = -1) {
        Database& db = Database::Instance();
        db.SetData<std::string>("last_grid_level", level, true);
        if (!state.empty()) db.SetData(level + "_grid_state", state, true);
        if (cluster >= 0) db.SetData(level + "_grid_active_cluster_index", cluster, true);
        Run().scenes.LoadScene(kGridScene);
        Run().Step(3);
    }

    static GridCell& Cell(GridCoord at) {
        GridCell* cell = GridController::Instance().GetCell(at);
        EXPECT_NE(cell, nullptr) << at.x << "," << at.y;
        return *cell;
    }
    // Uses the camera as it stands at the call, so a point has to be worked out again once the
    // camera has moved.
    static Vec2 ScreenOf(GridCoord at) {
        return engine::Camera::Main()->WorldToScreenPoint(Cell(at).Position()).XY();
    }

    // Press and release get a frame each and share one point, so nothing is moved between them.
    void Tap(Vec2 at) {
        Run().input.QueuePress(at);
        Run().Step();
        Run().input.QueueRelease(at);
        Run().Step();
    }
    void Tap(GridCoord at) { Tap(ScreenOf(at)); }
    // Presses the centre of the button's rectangle instead of invoking its action, so a button
    // that is not interactable has the chance to refuse.
    void Tap(engine::Button& button) {
        Tap(button.GetComponent<engine::RectTransform>()->WorldRect().Center());
    }

    // Press, moves of at most 12 pixels (the first stays on what is dragged) and the release, then time
    // for every item to land.
    void Drag(Vec2 from, Vec2 to) {
        Run().input.QueuePress(from);
        Run().Step();
        // A drag of 100 pixels gives ceil(100 / 12) = 9 moves of about 11 pixels. The lower bound
        // of 1 covers a drag of no length, which would otherwise queue no move at all.
        int moves = std::max(1, static_cast<int>(std::ceil((to - from).Length() / 12)));
        for (int i = 1; i <= moves; ++i) {
            Run().input.QueueMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
            Run().Step();
        }
        Run().input.QueueRelease(to);
        Run().Step(90);
    }
    void Drag(GridCoord from, GridCoord to) { Drag(ScreenOf(from), ScreenOf(to)); }

    // Leaves out cells without an item, so comparing two results compares where the items are and
    // says nothing of which cells are bought.
    static Items ItemsOnGrid() {
        Items items;
        for (const CellData& cell : GridController::Instance().GetGridState())
            if (!cell.itemId.empty()) items[cell.coord] = cell.itemId;
        return items;
    }
    // The cache can still hold empty references and items on their way out; neither is counted.
    // Items hidden behind a lock are, which the merge tests have to allow for.
    static size_t Living(const std::string& id) {
        size_t n = 0;
        for (const auto& item : ItemSpawnController::Instance().CachedGridItems[id])
            n += item && !item->GetGameObject().IsDestroying();
        return n;
    }
    int Started(const char* clip) { return testing::NullOutput(Run()).StartCount(clip); }

    // Gives null for a cell without a panel, an answer the tests rely on.
    CellLockedContextUI* PanelOf(GridCoord at) {
        return ContextUIController::Instance()->GetContext<CellLockedContextUI>(&Cell(at).GetGameObject());
    }

    engine::Engine& Run() { return *game; }

    // Declared before game so that it is destroyed after it.
    std::unique_ptr<engine::ScratchFolder> folder;
    std::unique_ptr<engine::Engine> game;
};

// The true marks the cell as purchased; without an item it is bought, empty ground.
CellData Bought(GridCoord at, std::string item = {}) {
    return {at, std::move(item), true};
}

TEST_F(GridSceneTest, TheFirstVisitShowsTheOpenClusterWithItsItemsAndLocksTheRest) {
    Open(kLevel1);
    Items items = ItemsOnGrid();
    EXPECT_EQ(items.at({1, 0}), "bolt");
    EXPECT_EQ(items.at({4, 1}), "cog");
    EXPECT_EQ(items.at({5, 2}), "scrap_pile");
    EXPECT_TRUE(Cell({0, 2}).IsPurchased());
    GridCell& locked = Cell({2, 4});
    EXPECT_FALSE(locked.IsPurchased());
    EXPECT_TRUE(locked.CellLockInstance);
    ASSERT_NE(locked.GetGridItem(), nullptr);
    EXPECT_FALSE(locked.GetGridItem()->GetGameObject().ActiveSelf())
        << "an item of a later cluster is hidden";
    // Panels only where a bought neighbour is open ground.
    EXPECT_NE(PanelOf({2, 3}), nullptr);
    // The locked row 3 lies between this cell and the open ground, so it has no bought neighbour
    // yet.
    EXPECT_EQ(PanelOf({2, 4}), nullptr);
}

TEST_F(GridSceneTest, ALockedCellIsBoughtOnlyWithTheMoneyForIt) {
    PlayerData::EarnSC(10);
    Open(kLevel1);
    Tap(GridCoord{3, 3});
    ASSERT_EQ(InputSelection::Instance()->CurrentSelection(), &Cell({3, 3}));
    CellLockedContextUI* panel = PanelOf({3, 3});
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->MaximisedContainer->ActiveSelf());
    EXPECT_TRUE(panel->PurchaseMaxmimisedContainer->ActiveSelf());
    EXPECT_FALSE(panel->PurchaseButton->interactable);
    EXPECT_FLOAT_EQ(panel->IdleCanvasGrounp->alpha, CellLockedContextUI::kUnaffordableAlpha);

    // The tap is made although the button is off: the refusal has to hold against the pointer, and
    // neither the cell nor the purse may change.
    Tap(*panel->PurchaseButton);
    EXPECT_FALSE(Cell({3, 3}).IsPurchased()) << "ten short of 25";
    EXPECT_EQ(PlayerData::scWallet(), 10);

    // 10 + 15 is exactly the price of 25, which tests the boundary and leaves a wallet of 0 after
    // the purchase.
    PlayerData::EarnSC(15);
    // No frame is stepped between the earning and this check, so the panel has to react to the
    // change itself and not to a later update.
    EXPECT_TRUE(panel->PurchaseButton->interactable) << "the wallet's change reaches the panel";
    Tap(*panel->PurchaseButton);
    // The first cluster was all bought already, so this purchase opens the cell's own cluster, which
    // must not lock the cell again.
    EXPECT_EQ(GridClusterController::Instance().ActiveClusterIndex(), 1);
    EXPECT_TRUE(Cell({3, 3}).IsPurchased());
    EXPECT_EQ(PlayerData::scWallet(), 0);
    Run().Step();
    EXPECT_FALSE(Cell({3, 3}).CellLockInstance);
    EXPECT_EQ(InputSelection::Instance()->CurrentSelection(), nullptr);
    EXPECT_EQ(engine::Haptics::PulseCount(engine::HapticImpulse::Heavy), 1);
}

TEST_F(GridSceneTest, BuyingTheLastCellOfTheOpenClusterOpensTheNextWithASweep) {
    struct Case {
        const char* name;
        int cluster;           // open before the purchase
        std::vector<int> rows; // the open cluster's
        bool opensAnother;
    };
    for (const Case& c :
         {Case{"the second of three", 1, {3, 4, 5}, true}, Case{"the last", 2, {6, 7}, false}}) {
        SCOPED_TRACE(c.name);
        StartOver();
        // Its neighbours to the left and right, (2, y) and (4, y), are in the saved state below,
        // so it borders bought ground and gets a panel.
        GridCoord last{3, c.rows.front()};
        std::vector<CellData> state;
        // Buys each cell of the open cluster's rows except the last one, so that a single purchase
        // completes the cluster.
        for (int y : c.rows)
            for (int x = 0; x < 6; ++x)
                if (GridCoord at{x, y}; at != last) state.push_back(Bought(at));
        // Comes after StartOver, which would have thrown the money away with the old data folder.
        PlayerData::EarnSC(100);
        Open(kLevel1, state, c.cluster);
        int completed = -1;
        // The -1 survives if the event never fires, which is what the case of the last cluster
        // expects.
        GridClusterController::Instance().onClusterComplete.Add([&](int from, int) { completed = from; });
        engine::Transform& camera = CameraController::Instance()->GetTransform();
        engine::Vec3 before = camera.Position();

        Tap(last);
        Tap(*PanelOf(last)->PurchaseButton);
        bool moved = false;
        for (int frame = 0; frame < 60; ++frame) {
            Run().Step();
            // Remembers a move seen in any of the 60 frames, so the camera need not be away from
            // its start at the end.
            moved = moved || camera.Position() != before;
        }
        // The saved index goes up even when nothing is left to open: after the last of three
        // clusters, 2 becomes 3, one past the end, with no event, sweep or fanfare.
        EXPECT_EQ(Database::Instance().GetData(std::string(kLevel1) + "_grid_active_cluster_index", -1),
                  c.cluster + 1);
        EXPECT_EQ(completed, c.opensAnother ? c.cluster : -1);
        EXPECT_EQ(moved, c.opensAnother) << "the camera sweeps to the new cluster";
        EXPECT_EQ(Started("fanfare"), c.opensAnother ? 1 : 0);
        EXPECT_EQ(CameraController::Instance()->disableInputs, c.opensAnother)
            << "input is off during the sweep";
        Run().Step(240);
        EXPECT_FALSE(CameraController::Instance()->disableInputs) << "and on again after it";
    }
}

TEST_F(GridSceneTest, AGroupOfThreeGivesOneItemOfTheNextKindAndSendsTheOddOneBack) {
    Open(kLevel1);
    // The bolt at (0, 1) dropped on the one at (1, 0), whose right neighbour holds a third.
    Drag(GridCoord{0, 1}, GridCoord{1, 0});
    Items items = ItemsOnGrid();
    EXPECT_EQ(items.at({1, 0}), "cog") << "on the free cell nearest the drop";
    EXPECT_EQ(items.at({2, 0}), "bolt");
    EXPECT_FALSE(items.contains({0, 1}));
    EXPECT_EQ(Living("bolt"), 1u);
    // The new one at (1, 0), the layout's own at (4, 1) and the hidden one make three.
    EXPECT_EQ(Living("cog"), 3u) << "with the one hidden in a later cluster";
    EXPECT_EQ(Started("glint"), 1) << "small_merge_sfx";
    // The medium pulse is kept for the larger merge; the test with five bolts expects one.
    EXPECT_EQ(engine::Haptics::PulseCount(engine::HapticImpulse::Medium), 0);
}

TEST_F(GridSceneTest, AGroupOfFiveGivesTwoItemsThatHopIntoPlaceWithTheMergeEffect) {
    Open(kLevel1, {Bought({1, 0}, "bolt"), Bought({2, 0}, "bolt"), Bought({3, 0}, "bolt"),
                   Bought({4, 0}, "bolt"), Bought({1, 1}, "bolt")});
    Drag(GridCoord{1, 1}, GridCoord{1, 0});
    // Five bolts are two pairs and one over: two cogs and one bolt, so three items in all. The
    // layout's own cogs do not add to this, as the saved state leaves the cells it does not list
    // empty.
    EXPECT_EQ(Living("cog"), 2u);
    EXPECT_EQ(Living("bolt"), 1u);
    Items items = ItemsOnGrid();
    EXPECT_EQ(items.size(), 3u);
    EXPECT_EQ(items.at({1, 0}), "cog");
    EXPECT_EQ(engine::Haptics::PulseCount(engine::HapticImpulse::Medium), 1);
    EXPECT_EQ(Started("success"), 1);
    EXPECT_EQ(Started("glint"), 0);
    // Compared without a tolerance, so an item that is still in its hop, or that stopped a
    // fraction short, fails here.
    for (const auto& [at, id] : items)
        EXPECT_EQ(engine::Camera::Main()
                      ->WorldToScreenPoint(Cell(at).GetGridItem()->GetTransform().Position())
                      .XY(),
                  ScreenOf(at))
            << "landed exactly on " << at.x << "," << at.y;
}

TEST_F(GridSceneTest, DropsLandOnTheNearestBoughtCellSwappingAMovableItem) {
    struct Case {
        const char* name;
        GridCoord from;
        Vec2 offset; // from the drop cell, in pixels
        GridCoord to;
        Items expected;
    };
    const std::vector<CellData> state{Bought({1, 1}, "cog"), Bought({3, 1}, "spring"),
                                      Bought({1, 2}, "scrap_pile"), Bought({5, 1}, "automaton"),
                                      Bought({5, 2}, "automaton")};
    // Kept out of the cases because each expects them in the same two cells. Swapping two of a
    // kind gives the same map as leaving them alone, so the count of living automatons below is
    // what rules out a merge.
    const Items automatons{{{5, 1}, "automaton"}, {{5, 2}, "automaton"}};
    const Case cases[] = {
        {"on a free cell", {1, 1}, {}, {2, 1}, {{{2, 1}, "cog"}, {{3, 1}, "spring"}, {{1, 2}, "scrap_pile"}}},
        // The spring moves to the free cell nearest its own, the first in row order of the equal ones.
        {"a swap", {1, 1}, {}, {3, 1}, {{{3, 1}, "cog"}, {{3, 0}, "spring"}, {{1, 2}, "scrap_pile"}}},
        // An obstacle stays; the cog takes the free cell nearest it, its own again.
        {"on an obstacle", {1, 1}, {}, {1, 2}, {{{1, 1}, "cog"}, {{3, 1}, "spring"}, {{1, 2}, "scrap_pile"}}},
        {"on a locked cell",
         {3, 1},
         {},
         {3, 3},
         {{{1, 1}, "cog"}, {{3, 2}, "spring"}, {{1, 2}, "scrap_pile"}}},
        {"outside the grid",
         {3, 1},
         {0, -200},
         {4, 0},
         {{{1, 1}, "cog"}, {{4, 0}, "spring"}, {{1, 2}, "scrap_pile"}}},
        // The end of its chain: two automatons only swap.
        {"an item that merges no further",
         {5, 1},
         {},
         {5, 2},
         {{{1, 1}, "cog"}, {{3, 1}, "spring"}, {{1, 2}, "scrap_pile"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the untouched state; the one before has moved its items.
        StartOver();
        Open(kLevel1, state);
        // The offset is zero except outside the grid, where the release lies 200 pixels from (4,
        // 0) and the spring still ends on that cell.
        Drag(ScreenOf(c.from), ScreenOf(c.to) + c.offset);
        Items expected = c.expected;
        expected.insert(automatons.begin(), automatons.end());
        EXPECT_EQ(ItemsOnGrid(), expected);
        EXPECT_EQ(Living("automaton"), 2u);
        // Dropping an item on a locked cell must not buy it.
        EXPECT_FALSE(Cell({3, 3}).IsPurchased());
    }
}

TEST_F(GridSceneTest, ALevelPlayedAndQuitComesBackWithEveryItemWhereItWas) {
    PlayerData::EarnSC(25);
    Open(kLevel1);
    Tap(GridCoord{3, 3});
    Tap(*PanelOf({3, 3})->PurchaseButton);
    Run().Step(300); // the camera's sweep over the cluster that opened
    // Together the two drags leave a merged cog at (1, 0) and a moved one on the cell just bought,
    // so the restart has to bring back both kinds of change and the purchase.
    Drag(GridCoord{0, 1}, GridCoord{1, 0});
    Drag(GridCoord{4, 1}, GridCoord{3, 3});
    Items played = ItemsOnGrid();
    ASSERT_EQ(played.at({3, 3}), "cog");
    ASSERT_EQ(played.at({1, 0}), "cog");

    Restart();
    // Loads the scene directly, because Open would write the level's id again; here the level, its
    // cells and its cluster all have to come from the folder.
    Run().scenes.LoadScene(kGridScene);
    Run().Step(3);
    EXPECT_EQ(ItemsOnGrid(), played);
    EXPECT_TRUE(Cell({3, 3}).IsPurchased());
    EXPECT_FALSE(Cell({4, 3}).IsPurchased());
    EXPECT_EQ(PlayerData::scWallet(), 0);
    EXPECT_EQ(GridClusterController::Instance().ActiveClusterIndex(), 1);
    EXPECT_TRUE(Cell({3, 3}).GetGridItem()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Cell({2, 4}).GetGridItem()->GetGameObject().ActiveSelf()) << "still behind its lock";
}

TEST_F(GridSceneTest, EachLevelKeepsItsOwnGrid) {
    Open(kLevel1);
    Drag(GridCoord{0, 1}, GridCoord{1, 0});
    Items first = ItemsOnGrid();
    GridLevelLoader::Instance()->SwitchLevel(GridLevelLoader::NextLevelId());
    Run().Step(3);
    EXPECT_EQ(SceneCache::Instance().ActiveGridLevelId, "grid_level_2");
    EXPECT_EQ(ItemsOnGrid().at({3, 1}), "bolt") << "the second level's own layout";
    // The level after the second is the first again, so this switch leads back, and the grid must
    // be the one with the merge and not the fresh layout.
    GridLevelLoader::Instance()->SwitchLevel(GridLevelLoader::NextLevelId());
    Run().Step(3);
    EXPECT_EQ(ItemsOnGrid(), first);
}

TEST_F(GridSceneTest, ASavedLevelThatNoLongerExistsOpensTheFirst) {
    Open("grid_level_9");
    EXPECT_EQ(SceneCache::Instance().ActiveGridLevelId, kLevel1);
    // The fallback also replaces the saved id, so the level that does not exist is not asked for
    // at the next start.
    EXPECT_EQ(Database::Instance().GetData<std::string>("last_grid_level", ""), kLevel1);
    EXPECT_EQ(ItemsOnGrid().at({1, 0}), "bolt");
}

TEST_F(GridSceneTest, PausingWritesTheGridAndResumingDoesNot) {
    Open(kLevel1);
    // Parses the saved state anew at each call, so it shows what was written and not what the live
    // grid holds.
    auto savedItems = [] {
        auto saved = nlohmann::json::parse(Database::ReadSavedState().text);
        Items items;
        for (const CellData& cell :
             saved.at(std::string(kLevel1) + "_grid_state").at("value").get<std::vector<CellData>>())
            if (!cell.itemId.empty()) items[cell.coord] = cell.itemId;
        return items;
    };
    Drag(GridCoord{4, 1}, GridCoord{3, 2});
    Run().SetPaused(true);
    Items paused = ItemsOnGrid();
    EXPECT_EQ(savedItems(), paused);
    // The drag still moves the item while the game is paused. That makes the live grid differ from
    // the save, as the last check confirms; without a difference the check after the resume would
    // prove nothing.
    Drag(GridCoord{3, 2}, GridCoord{2, 2});
    Run().SetPaused(false);
    EXPECT_EQ(savedItems(), paused) << "the move after the pause is not written by the resume";
    EXPECT_NE(ItemsOnGrid(), paused);
}

TEST_F(GridSceneTest, HighlightsFollowTheSelectionAndTheDrag) {
    Open(kLevel1,
         {Bought({1, 0}, "bolt"), Bought({2, 0}, "bolt"), Bought({4, 1}, "bolt"), Bought({0, 1}, "bolt")});
    // The pools keep marks that are switched off, so the active ones alone are taken, in the order
    // of the pool.
    auto shown = [](const std::vector<engine::Ref<engine::GameObject>>& pool) {
        std::vector<engine::Vec3> at;
        for (const auto& mark : pool)
            if (mark && mark->ActiveSelf()) at.push_back(mark->GetTransform().Position());
        return at;
    };
    GridHighlightController& marks = *GridHighlightController::Instance();
    Tap(GridCoord{3, 3});
    ASSERT_TRUE(marks.CellHighlightInstance) << "a locked cell is highlighted when selected";
    EXPECT_EQ(marks.CachedHighlightCell.Get(), &Cell({3, 3}));
    Tap(ScreenOf({3, 3}) + Vec2{0, 600}); // an empty spot of the world
    EXPECT_FALSE(marks.CellHighlightInstance);

    // The bolt at (0, 1) held over (1, 0), without letting go.
    Vec2 from = ScreenOf({0, 1}), to = ScreenOf({1, 0});
    Run().input.QueuePress(from);
    Run().Step();
    for (int i = 1; i <= 10; ++i) {
        Run().input.QueueMove(from + (to - from) * (static_cast<float>(i) / 10));
        Run().Step();
    }
    Run().Step(2);
    EXPECT_EQ(marks.CachedHighlightCell.Get(), &Cell({1, 0})) << "the cell under the dragged item";
    // Four bolts in the level less the one being dragged leave three, including the distant one at
    // (4, 1).
    EXPECT_EQ(shown(marks.PotentialMergeHighlight).size(), 3u) << "every other bolt";
    // The vectors are compared in order, so the mark on the drop cell has to come before the one
    // on its neighbour.
    std::vector<engine::Vec3> group = shown(marks.MergeHighlight);
    EXPECT_EQ(group, (std::vector<engine::Vec3>{Cell({1, 0}).Position(), Cell({2, 0}).Position()}))
        << "the bolts a drop here gathers, not the one far off";
    // Letting go ends the drag, and marks of all three kinds have to be gone two frames later.
    Run().input.QueueRelease(to);
    Run().Step(2);
    EXPECT_TRUE(shown(marks.PotentialMergeHighlight).empty());
    EXPECT_TRUE(shown(marks.MergeHighlight).empty());
    EXPECT_FALSE(marks.CellHighlightInstance);
}

TEST_F(GridSceneTest, ADragOverAnObstacleMovesTheCameraInstead) {
    Open(kLevel1);
    engine::Vec3 before = CameraController::Instance()->GetTransform().Position();
    // The scrap pile cannot be lifted, so the same gesture that moves an item elsewhere pans the
    // view. The 40 pixels are split into ceil(40 / 12) = 4 moves of 10.
    Drag(ScreenOf({5, 2}), ScreenOf({5, 2}) + Vec2{0, -40});
    EXPECT_EQ(ItemsOnGrid().at({5, 2}), "scrap_pile");
    EXPECT_NE(CameraController::Instance()->GetTransform().Position(), before);
}

} // namespace
} // namespace tf::app
