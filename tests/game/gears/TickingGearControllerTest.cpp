#include "game/gears/TickingGearController.h"

#include "game/arena/ArenaController.h"
#include "game/gears/MultiplierGearController.h"
#include "game/gears/Rotator.h"
#include "game/gears/SpawnerGearController.h"
#include "game/match/CombatMatchController.h"
#include "game/match/MatchSounds.h"
#include "tests/game/gears/BoardTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf::testing {
namespace {

class TickingGearControllerTest : public BoardTestScene {
protected:
    // The ticking gear at (2, 2) turns with direction +1: it faces (2, 3), (1, 2), (2, 1), (3, 2), ...
    TickingGearControllerTest() : ticker(PlaceTicker(board, 2, 2)) {
        ticker.Rotate();      // the quarter its routine had begun when it was drawn elsewhere
        ticker.TickPower = 1; // the powers below are worked out from a ticking gear of power 1
        // High enough that the powers below make no unit, so the stacks show all that arrived.
        GameData::Get().UnitData.Find("soldier")->Threshold = 100;
    }

    // Soldier gear whose power P = 1 per level.
    SpawnerGearController& Spawner(int x, int y, int level) {
        auto& gear = Put<SpawnerGearController>(board, "spawner_gear_soldier", x, y);
        gear.Level = level;
        return gear;
    }
    static float Angle(const GearController& gear) { return gear.GetRotator()->Angle(); }

    CombatMatchController& match = CombatMatchController::Instance();
    UserBoardController& board = MakeBoard();
    TickingGearController& ticker;
};

TEST_F(TickingGearControllerTest, FacedCellFollowsTheQuarterTurns) {
    const Cell expected[] = {{2, 3}, {1, 2}, {2, 1}, {3, 2}, {2, 3}};
    for (Cell cell : expected) {
        Steps(1);
        EXPECT_EQ(ticker.GetFacedCell(), cell);
    }
}

TEST_F(TickingGearControllerTest, AloneItDrivesOnlyItselfLinearlyAndSilently) {
    match.StartMatch(true, ArenaController::Instance().TurnsPerRound());
    for (int i = 0; i < 4; ++i) {
        Steps(1);
        EXPECT_FALSE(ticker.WillTickGear());
        EXPECT_EQ(ticker.GetRotationEase(), engine::Ease::Linear);
    }
    EXPECT_EQ(MatchSounds::PlayedCount("CogTurn"), 0);
    EXPECT_EQ(Angle(ticker), 0) << "one quarter per step, four steps";
}

TEST_F(TickingGearControllerTest, GroupPowerIsTickerPlusMembersAndOnlyTheFacedGroupTurns) {
    const int P = 3;
    SpawnerGearController& spawner = Spawner(2, 3, P);
    auto& multiplier = Put<MultiplierGearController>(board, "multiplier_gear_2", 3, 3);
    match.StartCombat();
    scene.combat = true;
    float spawnerAngle = Angle(spawner), multiplierAngle = Angle(multiplier);

    Steps(1); // faces (2, 3)
    EXPECT_EQ(spawner.Stacks, 3 + P);
    EXPECT_TRUE(ticker.WillTickGear());
    EXPECT_EQ(ticker.GetRotationEase(), engine::Ease::InSine);
    Steps(1); // faces (1, 2); the quarter begun at the drive has ended
    EXPECT_EQ(Angle(spawner), spawnerAngle - 90 + 360) << "odd cell: turns clockwise";
    EXPECT_EQ(Angle(multiplier), multiplierAngle + 90);

    Steps(2); // faces (2, 1), then (3, 2): both empty, nothing else turns
    EXPECT_FALSE(ticker.WillTickGear());
    EXPECT_EQ(Angle(spawner), spawnerAngle - 90 + 360);
    EXPECT_EQ(Angle(multiplier), multiplierAngle + 90);
    EXPECT_EQ(spawner.Stacks, 3 + P);
    EXPECT_EQ(spawner.TotalTickPower, 3 + P) << "the preview";
    EXPECT_EQ(multiplier.GetTickPower(), 2);
}

TEST_F(TickingGearControllerTest, GroupTouchingTwoSidesIsDrivenTwicePerTurn) {
    const int P = 2;
    SpawnerGearController& spawner = Spawner(2, 3, P);
    Put<MultiplierGearController>(board, "multiplier_gear_2", 3, 3);
    auto& second = Put<MultiplierGearController>(board, "multiplier_gear_2", 3, 2);
    match.StartCombat();
    scene.combat = true;

    Steps(4);
    EXPECT_EQ(spawner.Stacks, 2 * (5 + P));
    EXPECT_EQ(spawner.TotalTickPower, 2 * (5 + P));
    EXPECT_EQ(spawner.GetSpawnPerc(), 2 * (5 + P) / 100.0f);

    board.RemoveFromGrid(second);
    EXPECT_EQ(spawner.TotalTickPower, 2 * (5 + P)) << "the preview waits a frame for the finished board";
    engine.Step();
    EXPECT_EQ(spawner.TotalTickPower, 3 + P);
}

TEST_F(TickingGearControllerTest, LevelZeroSpawnerCollectsTheTickingGearsOwnPower) {
    SpawnerGearController& spawner = Spawner(2, 3, 0);
    match.StartCombat();
    scene.combat = true;
    Steps(1);
    EXPECT_EQ(spawner.Stacks, ticker.TickPower);
    Steps(4);
    EXPECT_EQ(spawner.Stacks, 2 * ticker.TickPower);
}

TEST_F(TickingGearControllerTest, SuddenDeathStopsTheTurningUntilTheNextRound) {
    GameData::Get().UnitData.Find("soldier")->Threshold = 10;
    SpawnerGearController& spawner = Spawner(2, 3, 20); // 21 per step: two units
    match.StartCombat();
    scene.combat = true;
    Steps(1);
    ASSERT_EQ(scene.orders.size(), 2u);

    scene.suddenDeath = true;
    // The step under way ends, and with it the quarter the ticking gear gave itself as a group member.
    Steps(2);
    float angle = Angle(ticker);
    Steps(12);
    EXPECT_EQ(Angle(ticker), angle);
    EXPECT_EQ(scene.orders.size(), 2u) << "no units in sudden death";
    EXPECT_EQ(spawner.Stacks, 1);

    scene.combat = false; // the next round has begun
    scene.suddenDeath = false;
    Steps(1);
    EXPECT_NE(Angle(ticker), angle);
}

struct SoundCase {
    const char* name;
    void (*arrange)(FakeCombatScene&, CombatMatchController&);
    int sounds;
};

TEST_F(TickingGearControllerTest, CogTurnIsHeardOnItsSidesTurnInTheBoardPhase) {
    const std::vector<SoundCase> cases = {
        {"its side on turn", [](FakeCombatScene&, CombatMatchController&) {}, 1},
        {"the other side on turn",
         [](FakeCombatScene&, CombatMatchController& m) { m.TurnActiveUser = User::Opponent; }, 0},
        {"combat", [](FakeCombatScene& s, CombatMatchController&) { s.combat = true; }, 0},
        {"an overlay", [](FakeCombatScene& s, CombatMatchController&) { s.overlay = true; }, 0},
        {"only the held turn banner",
         [](FakeCombatScene& s, CombatMatchController&) { s.heldOverlay = true; }, 1},
        {"match over", [](FakeCombatScene&, CombatMatchController& m) { m.ForceWin(User::Player); }, 0},
    };
    Spawner(2, 3, 1);
    for (const auto& c : cases) {
        match.StartMatch(true, ArenaController::Instance().TurnsPerRound());
        scene.Clear();
        c.arrange(scene, match);
        MatchSounds::ClearPlayed();
        Steps(4); // one of the four steps drives the spawner
        EXPECT_EQ(MatchSounds::PlayedCount("CogTurn"), c.sounds) << c.name;
    }
}

TEST_F(TickingGearControllerTest, CannotBeMovedOrMerged) {
    EXPECT_FALSE(ticker.IsMovable());
    EXPECT_FALSE(ticker.CanMerge(ticker));
    EXPECT_EQ(ticker.GetTickPower(), 0) << "its power is the base of the group, not a member's share";
}

// Large exact frames so that 10,000 steps stay quick: every step takes two frames of 0.25 s.
class TickingGearLongRunTest : public BoardTestScene {
protected:
    TickingGearLongRunTest() : BoardTestScene(0.25) {}
};

TEST_F(TickingGearLongRunTest, QuarterAnglesStayExactAfterTenThousandSteps) {
    UserBoardController& board = MakeBoard();
    TickingGearController& ticker = PlaceTicker(board, 2, 2);
    ticker.Rotate();
    auto& spawner = Put<SpawnerGearController>(board, "spawner_gear_soldier", 2, 3);
    float spawnerStart = spawner.GetRotator()->Angle();
    const int steps = 10000;
    engine.Step(2 * steps);

    // 10,000 is a multiple of four: back at the start, exactly.
    EXPECT_EQ(ticker.GetRotator()->Angle(), 0.0f);
    EXPECT_EQ(ticker.GetRotator()->GetTransform().LocalRotation(), engine::Quat::Euler(0, 0, 0));
    EXPECT_EQ(ticker.GetFacedCell(), (Cell{3, 2}));
    // Driven once per full turn: 2,500 clockwise quarters, a multiple of four too.
    EXPECT_EQ(spawner.GetRotator()->Angle(), spawnerStart);
    engine.Step(2);
    EXPECT_EQ(ticker.GetRotator()->Angle(), 90.0f);
    EXPECT_EQ(ticker.GetFacedCell(), (Cell{2, 3}));
    engine.Step(2);
    EXPECT_EQ(spawner.GetRotator()->Angle(), 270.0f + spawnerStart);
}

} // namespace
} // namespace tf::testing
