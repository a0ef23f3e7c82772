/*
 * Checks the board grid by itself, without a UserBoardController or gear templates. Gears are bare
 * objects that the tests put into cells directly, then they look at the search for a free cell,
 * the edges of the board and the events raised on a change. Turning and destruction take effect
 * over frames, so the last two tests step the engine before they read the result.
 */
#include "game/gears/BoardData.h"

#include "game/gears/GearController.h"
#include "game/gears/Rotator.h"
#include "tests/game/gears/BoardTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tf::testing {
namespace {

class BoardDataTest : public BoardTestScene {
protected:
    GearController* NewGear() {
        auto* object = engine::GameObject::Create("gear");
        engine::GameObject::Create("Rotator", &object->GetTransform())->AddComponent<Rotator>();
        return object->AddComponent<GearController>();
    }
    // Fills every cell but the listed ones.
    void FillExcept(BoardData& board, const std::vector<Cell>& empty) {
        // Only adds gears and clears nothing, so the board passed in must start empty; the search
        // test makes a new one for each case.
        for (int x = 0; x < BoardData::Width; ++x)
            for (int y = 0; y < BoardData::Height; ++y)
                if (std::find(empty.begin(), empty.end(), Cell{x, y}) == empty.end())
                    board.Set(x, y, NewGear());
    }

    BoardData board;
};

struct ClosestCase {
    const char* name;
    Cell from;
    std::vector<Cell> empty; // every other cell holds a gear
    Cell expected;
};

TEST_F(BoardDataTest, ClosestEmptyPrefersTheCellThenNeighboursThenNearestInScanOrder) {
    // Below means y - 1. In the strictly closer case the scan meets (0, 3) first, yet (4, 1), two
    // columns from the start, replaces it. A full board returns the starting cell, so a caller
    // cannot take the result for an empty cell without asking IsEmpty.
    const std::vector<ClosestCase> cases = {
        {"the cell itself", {2, 1}, {{2, 1}, {3, 1}}, {2, 1}},
        {"right neighbour first", {2, 1}, {{3, 1}, {2, 0}, {1, 1}, {2, 2}}, {3, 1}},
        {"then below", {2, 1}, {{2, 0}, {1, 1}, {2, 2}}, {2, 0}},
        {"then left", {2, 1}, {{1, 1}, {2, 2}}, {1, 1}},
        {"then above", {2, 1}, {{2, 2}, {0, 0}}, {2, 2}},
        // (3, 2) and (1, 0) are both 2 away; (1, 0) comes first in scan order (x outer).
        {"nearest, first in scan order on a tie", {2, 1}, {{3, 2}, {1, 0}, {5, 3}}, {1, 0}},
        {"a later cell wins only when strictly closer", {2, 1}, {{0, 3}, {4, 1}}, {4, 1}},
        {"neighbours off the board never count", {0, 0}, {{5, 3}}, {5, 3}},
        {"full board gives the cell itself", {4, 2}, {}, {4, 2}},
    };
    for (const auto& c : cases) {
        BoardData fresh;
        FillExcept(fresh, c.empty);
        EXPECT_EQ(fresh.GetClosestEmpty(c.from.x, c.from.y), c.expected) << c.name;
    }
}

TEST_F(BoardDataTest, OutOfBoardCellsReadEmptyAndIgnoreWrites) {
    GearController* gear = NewGear();
    int sets = 0;
    board.onSet.Add([&](GearController&) { sets++; });
    // One cell past each edge of the 6 by 4 board. IsEmpty is false out here, so it is enough to
    // tell a free cell, whereas a null from Get is not.
    for (Cell c : {Cell{-1, 0}, Cell{6, 0}, Cell{0, -1}, Cell{0, 4}}) {
        board.Set(c.x, c.y, gear);
        EXPECT_FALSE(board.IsValid(c.x, c.y));
        EXPECT_FALSE(board.IsEmpty(c.x, c.y));
        EXPECT_EQ(board.Get(c.x, c.y), nullptr);
        EXPECT_FALSE(board.Remove(c.x, c.y));
    }
    EXPECT_EQ(sets, 0);
    EXPECT_TRUE(board.GetAllGears().empty());
}

TEST_F(BoardDataTest, SetAndRemoveRaiseTheirEventsAfterTheCellChanged) {
    GearController* gear = NewGear();
    std::vector<std::string> seen;
    board.onSet.Add(
        [&](GearController& g) { seen.push_back(board.Get(3, 2) == &g ? "set in cell" : "set early"); });
    board.onRemove.Add(
        [&](GearController& g) { seen.push_back(&g == gear && board.IsEmpty(3, 2) ? "removed" : "?"); });

    board.Set(3, 2, gear);
    EXPECT_TRUE(board.Remove(3, 2));
    EXPECT_FALSE(board.Remove(3, 2)) << "the cell is empty now";
    board.Set(3, 2, gear);
    // Remove raises onRemove but this does not, so a listener that tracks gears does not hear of a
    // cell cleared this way.
    board.Set(3, 2, nullptr);
    EXPECT_TRUE(board.IsEmpty(3, 2)) << "null clears the cell";
    EXPECT_EQ(seen, (std::vector<std::string>{"set in cell", "removed", "set in cell"}))
        << "clearing with null raises nothing";
}

TEST_F(BoardDataTest, TouchingCellsTurnOppositeWaysFromTheirStartingAngles) {
    GearController* even = NewGear();
    GearController* odd = NewGear();
    board.Set(0, 0, even);
    board.Set(1, 0, odd);
    EXPECT_EQ(even->GetRotator()->Angle(), 20.0f);
    EXPECT_EQ(odd->GetRotator()->Angle(), 0.0f);

    for (int step = 1; step <= 5; ++step) {
        even->Rotate();
        odd->Rotate();
        // Seven frames of 1/16 s make 0.4375 s, enough for the quarter turn to end, so the angles
        // are read at rest.
        engine.Step(kFramesPerStep);
        EXPECT_EQ(even->GetRotator()->Angle(), 20.0f + 90.0f * static_cast<float>(step % 4)) << step;
        // Each step takes off 90 degrees and the angle stays below 360: step 1 gives 270, and step
        // 4 gives 0 because the outer remainder turns 4 quarters into none.
        EXPECT_EQ(odd->GetRotator()->Angle(), 90.0f * static_cast<float>((4 - step % 4) % 4)) << step;
    }
}

TEST_F(BoardDataTest, DestroyedGearLeavesItsCellEmpty) {
    GearController* gear = NewGear();
    board.Set(2, 2, gear);
    engine::Destroy(&gear->GetGameObject());
    EXPECT_EQ(board.Get(2, 2), gear) << "destruction waits for the end of the frame";
    // Nobody calls Remove; the cell reads empty once the gear's object is gone.
    engine.Step();
    EXPECT_TRUE(board.IsEmpty(2, 2));
}

} // namespace
} // namespace tf::testing
