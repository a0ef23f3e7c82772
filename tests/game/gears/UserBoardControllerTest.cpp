/*
 * Exercises a gear board of 24 cells, six columns by four rows: its starting contents, the mapping
 * between cells and world points, spawning, finding and removing gears, the purse and the unit
 * levels. The scene fixture supplies the engine, the boards and the helpers that put gears down.
 * Changes to the grid come out as events on board.Data, which two tests watch to prove that a
 * refused call left the grid alone. The last test builds gears straight from their templates,
 * without a board.
 */
#include "game/gears/UserBoardController.h"

#include "engine/render/SpriteRenderer.h"
#include "game/gears/MultiplierGearController.h"
#include "game/gears/Rotator.h"
#include "game/gears/SpawnerGearController.h"
#include "tests/game/gears/BoardTestScene.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace tf::testing {
namespace {

using engine::Vec3;

class UserBoardControllerTest : public BoardTestScene {};

// The ticking gear's cell is drawn at random, so forty boards are made and the spread is judged as
// well as the range. Columns 1 to 4 and rows 1 to 2 make eight inner cells, each with a neighbour
// on all four sides.
TEST_F(UserBoardControllerTest, NewBoardHasTilesAndOneTickingGearOnAnInnerCell) {
    std::vector<Cell> seen;
    for (int i = 0; i < 40; ++i) {
        UserBoardController& board = MakeBoard();
        std::vector<GearController*> gears = board.GetAllGears();
        ASSERT_EQ(gears.size(), 1u);
        ASSERT_NE(dynamic_cast<TickingGearController*>(gears[0]), nullptr);
        Cell c = board.GetTickerPosition();
        EXPECT_GE(c.x, 1);
        EXPECT_LE(c.x, 4);
        EXPECT_GE(c.y, 1);
        EXPECT_LE(c.y, 2);
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
        EXPECT_EQ(gears[0]->BoardController.Get(), &board);
        int tiles = 0;
        for (auto* child : board.GetTransform().Children())
            tiles += child->GetGameObject().Name() == GearTemplates::TileId;
        EXPECT_EQ(tiles, 24);
    }
    // Six of the eight are enough, since a random draw may miss one or two cells even in forty
    // tries.
    EXPECT_GE(seen.size(), 6u) << "the inner cells are all drawn";
}

TEST_F(UserBoardControllerTest, TilesLieUnderEveryCellAsACheckerboard) {
    UserBoardController& board = MakeBoard(User::Player, {0, -8, 0});
    std::vector<engine::SpriteRenderer*> tiles;
    for (auto* child : board.GetTransform().Children())
        if (child->GetGameObject().Name() == GearTemplates::TileId) {
            bool inside = false;
            Cell c = board.GetGridPosition(child->Position(), inside);
            EXPECT_EQ(child->Position(), board.GetWorldPosition(c));
            tiles.push_back(child->GetGameObject().GetComponent<engine::SpriteRenderer>());
        }
    ASSERT_EQ(tiles.size(), 24u);
    // Created in scan order: (0, 0), (0, 1), ..., (1, 0), ...
    ASSERT_NE(tiles[0]->sprite, nullptr);
    // Four tiles make a column, so index 4 is cell (1, 0) and index 5 is cell (1, 1): direct
    // neighbours must differ and the diagonal must match.
    EXPECT_NE(tiles[0]->sprite, tiles[1]->sprite);
    EXPECT_NE(tiles[0]->sprite, tiles[4]->sprite);
    EXPECT_EQ(tiles[0]->sprite, tiles[5]->sprite);
}

// Cell (0, 0) lies 6 left of and 3.6 below the board's position, and cells are 2.4 apart. A board
// at (1, 8) therefore has its first cell at x = 1 - 6 = -5, y = 8 - 3.6 = 4.4, and cell (5, 3)
// lies 12 and 7.2 further on.
TEST_F(UserBoardControllerTest, CellsAndWorldPointsConvertBothWaysAroundTheBoardPosition) {
    UserBoardController& board = MakeBoard(User::Opponent, {1, 8, 0});
    EXPECT_EQ(board.GetWorldPosition(0, 0), (Vec3{-5, 4.4f, 0}));
    EXPECT_EQ(board.GetWorldPosition(5, 3), (Vec3{7, 11.6f, 0}));
    for (int x = 0; x < BoardData::Width; ++x)
        for (int y = 0; y < BoardData::Height; ++y) {
            bool inside = false;
            EXPECT_EQ(board.GetGridPosition(board.GetWorldPosition(x, y), inside), (Cell{x, y}));
            EXPECT_TRUE(inside);
        }
}

struct PointCase {
    const char* name;
    float x, y; // world point, board at the origin
    Cell cell;
    // When false, cell holds the nearest edge cell, because an index off the board is clamped.
    bool inside;
};

// The offset from cell (0, 0) divided by 2.4 gives a fractional index: x = 0 gives 2.5, which
// rounds to the even 2, and x = 2.4 gives 3.5, which rounds to 4. The same rule sets the left
// edge: -7.2 gives -0.5 and rounds to 0, inside, while -7.3 gives about -0.54, rounds to -1 and
// counts as outside.
TEST_F(UserBoardControllerTest, WorldPointsRoundToTheNearestCellHalvesToEven) {
    // Column i sits at x = -6 + 2.4 i, row j at y = -3.6 + 2.4 j.
    const std::vector<PointCase> cases = {
        {"halfway between columns 2 and 3", 0, 1.2f, {2, 2}, true},
        {"halfway between columns 3 and 4", 2.4f, 1.2f, {4, 2}, true},
        {"halfway between rows 0 and 1", -6, -2.4f, {0, 0}, true},
        {"halfway between rows 1 and 2", -6, 0, {0, 2}, true},
        {"just past half rounds up", 0.01f, -3.6f, {3, 0}, true},
        {"a little left of the board", -7.3f, -1.2f, {0, 1}, false},
        {"a little above the board", 3.6f, 4.9f, {4, 3}, false},
        {"far below and right", 60, -40, {5, 0}, false},
        {"half a column left rounds to column 0, inside", -7.2f, -3.6f, {0, 0}, true},
        {"past half a column outside", -7.3f, -3.6f, {0, 0}, false},
    };
    UserBoardController& board = MakeBoard();
    for (const auto& c : cases) {
        // Starts as the opposite of the expected answer, so a call that left the flag unwritten
        // would fail.
        bool inside = !c.inside;
        EXPECT_EQ(board.GetGridPosition(Vec3{c.x, c.y, 0}, inside), c.cell) << c.name;
        EXPECT_EQ(inside, c.inside) << c.name;
    }
}

// NaN has no defined conversion to int, so it needs handling before it becomes an index. The
// caller still gets a cell that can index the grid.
TEST_F(UserBoardControllerTest, NotANumberStaysOnTheBoardAndOutside) {
    UserBoardController& board = MakeBoard();
    bool inside = true;
    Cell c = board.GetGridPosition(Vec3{std::nanf(""), 0, 0}, inside);
    EXPECT_FALSE(inside);
    EXPECT_TRUE(BoardData::IsValid(c.x, c.y));
}

// The requested cell is the ticking gear's own, so the spawn has to move. The four direct
// neighbours are equally near; the test fixes the tie on the right-hand one, which exists because
// a new board's ticking gear stays within column 4.
TEST_F(UserBoardControllerTest, SpawnTakesTheNearestEmptyCellAndSetsTheGearUp) {
    UserBoardController& board = MakeBoard();
    Cell ticker = board.GetTickerPosition();
    auto& gear = Put<MultiplierGearController>(board, "multiplier_gear_2", ticker.x, ticker.y);
    EXPECT_EQ(board.GetGridPosition(gear), (Cell{ticker.x + 1, ticker.y}));
    EXPECT_EQ(gear.BoardController.Get(), &board);
    EXPECT_EQ(gear.GetTransform().Parent(), &board.GetTransform());
    EXPECT_EQ(gear.GetTransform().Position(), board.GetWorldPosition(ticker.x + 1, ticker.y));
}

TEST_F(UserBoardControllerTest, SpawnOnAFullBoardCreatesNothing) {
    UserBoardController& board = MakeBoard();
    // With the ticking gear, 23 more fill the 24 cells. They all ask for (0, 0) and spill over to
    // the nearest empty cell.
    for (int i = 0; i < 23; ++i)
        Put<MultiplierGearController>(board, "multiplier_gear_1", 0, 0);
    std::vector<GearController*> before = board.GetAllGears();
    ASSERT_EQ(before.size(), 24u);
    size_t objects = engine.world.ObjectCount();
    int sets = 0;
    board.Data.onSet.Add([&](GearController&) { sets++; });

    EXPECT_EQ(board.Spawn("spawner_gear_soldier", 2, 2), nullptr);
    EXPECT_EQ(board.GetAllGears(), before);
    EXPECT_EQ(engine.world.ObjectCount(), objects);
    EXPECT_EQ(sets, 0);
}

TEST_F(UserBoardControllerTest, UnknownTemplateSpawnsNothing) {
    UserBoardController& board = MakeBoard();
    EXPECT_EQ(board.Spawn("spawner_gear_dragon", 0, 0), nullptr);
    EXPECT_TRUE(board.Data.IsEmpty(0, 0));
    EXPECT_TRUE(engine::Log::WasLogged("spawner_gear_dragon", spdlog::level::err));
    engine::Log::ClearCaptured();
}

// Scan order runs up each column before moving right, whatever the order of placing. The first
// partner for a is therefore b at (0, 3), ahead of c at (3, 2), which comes from the same
// template.
TEST_F(UserBoardControllerTest, GearsAreFoundInScanOrderAndLeaveByRemoveFromGrid) {
    UserBoardController& board = MakeBoard();
    PlaceTicker(board, 1, 1);
    auto& a = Put<MultiplierGearController>(board, "multiplier_gear_1", 3, 0);
    auto& b = Put<MultiplierGearController>(board, "multiplier_gear_1", 0, 3);
    auto& c = Put<MultiplierGearController>(board, "multiplier_gear_1", 3, 2);
    EXPECT_EQ(board.GetAllGears(), (std::vector<GearController*>{&b, &Ticker(board), &a, &c}));
    EXPECT_EQ(board.GetFirstMergeable(a), &b);

    std::vector<GearController*> removed;
    board.Data.onRemove.Add([&](GearController& g) { removed.push_back(&g); });
    board.RemoveFromGrid(a);
    EXPECT_EQ(board.GetGridPosition(a), UserBoardController::kNotOnBoard);
    board.RemoveFromGrid(a); // not on the board any more: nothing happens
    EXPECT_EQ(removed, (std::vector<GearController*>{&a}));
}

TEST_F(UserBoardControllerTest, BoardWithoutTickingGearReportsTheFirstCell) {
    UserBoardController& board = MakeBoard();
    board.RemoveFromGrid(Ticker(board));
    EXPECT_EQ(board.GetTickerPosition(), (Cell{0, 0}));
}

struct CogsCase {
    const char* name;
    int purse;
    int give; // negative: take
    int expected;
};

TEST_F(UserBoardControllerTest, PurseNeverLeavesZeroToLargestInt) {
    const std::vector<CogsCase> cases = {
        {"give", 20, 30, 50},
        {"give a negative amount", 20, -30, 0},
        {"take", 75, -50, 25},
        {"take beyond the purse", 40, -50, 0},
        {"empty the purse with the largest int", 125, -INT_MAX, 0},
        {"give beyond the largest int", 10, INT_MAX, INT_MAX},
    };
    UserBoardController& board = MakeBoard();
    int changes = 0;
    board.onCogsChanged.Add([&] { changes++; });
    for (const auto& c : cases) {
        board.SetCogs(c.purse);
        // Restarts the count after SetCogs, so that the single change expected below belongs to
        // the give or take, even when the amount is clamped.
        changes = 0;
        // Negative rows go to TakeCogs with the sign turned round, so -30 becomes TakeCogs(30).
        // The table stops at -INT_MAX because negating INT_MIN would overflow.
        if (c.give >= 0)
            board.GiveCogs(c.give);
        else
            board.TakeCogs(-c.give);
        EXPECT_EQ(board.GetCogs(), c.expected) << c.name;
        EXPECT_EQ(changes, 1) << c.name;
    }
    board.SetCogs(50);
    EXPECT_TRUE(board.HasCogs(50));
    EXPECT_FALSE(board.HasCogs(51));
}

// Taking a negative amount adds it: 5 - INT_MIN is 2147483653, past the largest int 2147483647, so
// the purse stops at that limit.
TEST_F(UserBoardControllerTest, TakeCogsOfTheSmallestIntDoesNotOverflow) {
    UserBoardController& board = MakeBoard();
    board.SetCogs(5);
    board.TakeCogs(INT_MIN);
    EXPECT_EQ(board.GetCogs(), INT_MAX);
}

// Without a source, a board reads the saved levels. Once set, the source answers for its own
// board, so the soldier's two saved levels do not show on the opponent's side.
TEST_F(UserBoardControllerTest, UnitLevelsAreSavedLevelsUnlessTheBoardIsToldOtherwise) {
    UserBoardController& player = MakeBoard();
    UserBoardController& opponent = MakeBoard(User::Opponent);
    GameData::Get().GetUnitData("soldier")->AddLevel();
    GameData::Get().GetUnitData("soldier")->AddLevel();
    EXPECT_EQ(player.GetUnitLevel("soldier"), 2);
    EXPECT_EQ(player.GetUnitLevel("archer"), 0);
    EXPECT_EQ(player.GetUnitLevel("dragon"), 0) << "no such unit";
    opponent.SetUnitLevelSource([](const std::string& id) { return id == "soldier" ? 5 : 1; });
    EXPECT_EQ(opponent.GetUnitLevel("soldier"), 5);
    EXPECT_EQ(opponent.GetUnitLevel("archer"), 1);
}

struct TemplateCase {
    std::string id;
    bool spawner;
    float tickPower; // a multiplier's
    std::string nextStage;
};

// The multiplier templates form a chain, 1 to 2 to 4, in which each names the next and the last
// names nothing.
TEST_F(UserBoardControllerTest, GearTemplatesBuildTurningGearsWithTheirParts) {
    const std::vector<TemplateCase> cases = {
        {"ticker_gear", false, 0, ""},
        {"spawner_gear_soldier", true, 0, ""},
        {"spawner_gear_archer", true, 0, ""},
        {"multiplier_gear_1", false, 1, "multiplier_gear_2"},
        {"multiplier_gear_2", false, 2, "multiplier_gear_4"},
        {"multiplier_gear_4", false, 4, ""},
    };
    for (const auto& c : cases) {
        engine::GameObject* object = engine.templates.Instantiate(c.id);
        ASSERT_NE(object, nullptr) << c.id;
        auto* gear = object->GetComponent<GearController>();
        ASSERT_NE(gear, nullptr) << c.id;
        ASSERT_NE(gear->GetRotator(), nullptr) << c.id;
        EXPECT_EQ(gear->GetRotator()->GetGameObject().Name(), "Rotator") << c.id;
        EXPECT_NE(gear->GetRotator()->GetGameObject().GetComponentInChildren<engine::SpriteRenderer>(),
                  nullptr)
            << c.id << ": the wheel turns with the rotator";
        if (auto* multiplier = dynamic_cast<MultiplierGearController*>(gear)) {
            EXPECT_EQ(multiplier->TickPower, c.tickPower) << c.id;
            EXPECT_EQ(multiplier->NextStage, c.nextStage) << c.id;
        }
        auto* spawner = dynamic_cast<SpawnerGearController*>(gear);
        EXPECT_EQ(spawner != nullptr, c.spawner) << c.id;
        if (spawner) {
            EXPECT_EQ(GearTemplates::SpawnerPrefix + spawner->UnitPrefab, c.id);
            EXPECT_EQ(spawner->Level, 0);
            ASSERT_TRUE(spawner->GearStack) << c.id;
            ASSERT_TRUE(spawner->Icon) << c.id;
            EXPECT_EQ(spawner->Icon->GetTransform().LocalPosition(),
                      spawner->GearStack->GetTransform().LocalPosition());
        }
    }
}

} // namespace
} // namespace tf::testing
