/*
 * Plays the opponent's side of a match step by step: choosing a strategy, drawing and buying
 * gears, merging, placing and tidying them, then whole turns driven by CombatMatchController. Most
 * tests start with StartAsOpponent, tune the strategy in play through Playing() and run one
 * routine of the controller to its end. They share the gear sheet, the config, the save and the
 * shared random generator, so gears are put into the sheet in a deliberate order. Time runs at 16
 * steps a second here.
 */
#include "game/gears/BoardTestScene.h"

#include "engine/core/Random.h"
#include "framework/save/Database.h"
#include "framework/tutorial/CameraHighlightController.h"
#include "game/arena/ArenaController.h"
#include "game/config/GearData.h"
#include "game/gears/MultiplierGearController.h"
#include "game/gears/SpawnerGearController.h"
#include "game/match/CombatMatchController.h"
#include "game/opponent/EnemyBoardInputController.h"

#include <climits>
#include <string>
#include <vector>

namespace tf::testing {
namespace {

using engine::Random;

// The opponent's board and its controller, with the match driven by hand. Every gear of the sheet has
// drop rate 0 except where a test says otherwise: a draw with nothing to weigh takes the first
// candidate, so the draws come in sheet order.
class EnemyBoardInputTest : public BoardTestScene {
protected:
    // Sets up a board holding just the ticking gear at (2, 1), the point that the tidying tests
    // measure from. The order of the AddGear calls is the draw order, so adding or moving one
    // changes what the buying tests get.
    EnemyBoardInputTest() {
        AddGear("spawner_gear_soldier", 30);
        AddGear("spawner_gear_archer", 35);
        AddGear("multiplier_gear_1", 20);
        AddGear("multiplier_gear_2", 40);
        AddGear("multiplier_gear_4", 75);
        // Gives the regular strategies 100, 200 and 300 extra start cogs and the onboarding one 0,
        // so the board's balance tells which was chosen.
        GameConfig::Get().EnemyStrategies = {Strategy(1), Strategy(2), Strategy(3)};
        GameConfig::Get().OnboardingStrategy = Strategy(0);

        board = &MakeBoard(User::Opponent, {0, 8, 0});
        PlaceTicker(*board, 2, 1);
        enemy = engine::GameObject::Create("EnemyBoardInputController")
                    ->AddComponent<EnemyBoardInputController>();
        // The controller works on the board it is given here, so this must be set before a match
        // start pays cogs into it.
        enemy->UserBoardController = board;
        highlight = engine::GameObject::Create("CameraHighlightController")
                        ->AddComponent<CameraHighlightController>();
    }

    // Told apart by their extra start cogs.
    static EnemyStrategy Strategy(int number) {
        EnemyStrategy s;
        s.ExtraCogsAtStart = number * 100;
        s.ExtraCogsPerTurn = number;
        return s;
    }
    // The unit is what follows the 13 characters of the prefix: spawner_gear_soldier gives
    // soldier, while a multiplier gets an empty unit. An id that is already there is overwritten,
    // which lets a test change a price or rate.
    static void AddGear(const std::string& id, int cost, float rate = 0) {
        std::string unit = id.starts_with("spawner_gear_") ? id.substr(13) : "";
        GameData::Get().GearData.InsertOrAssign(id, GearData{id, cost, rate, unit});
    }
    // Writes the arena straight into the save; it has to happen before OnMatchStart, which picks
    // the strategy from it.
    static void SetArena(int index, int wins) {
        Database::Instance().SetData<int>(ArenaController::ArenaIndexKey, index, false);
        Database::Instance().SetData<int>(ArenaController::ArenaWinsKey, wins, false);
    }
    // Plays the strategy's part of a match start without the rest of the match.
    void StartAsOpponent() {
        // Choosing the strategy also pays the start cogs. The balance is cleared afterwards so
        // that a test sets its own amount.
        enemy->OnMatchStart();
        board->SetCogs(0);
    }
    // Runs a routine of the controller to its end (bounded).
    void Run(engine::Routine routine) {
        // Gives the routine up to 16 * 60 = 960 steps, so one that hangs fails the test instead of
        // blocking the run. The routine may end while a gear is still falling, hence the extra
        // half second.
        auto handle = enemy->StartRoutine(std::move(routine));
        for (int i = 0; i < 16 * 60 && engine.routines.IsRunning(handle); ++i)
            engine.Step();
        ASSERT_FALSE(engine.routines.IsRunning(handle)) << "still running after a minute";
        engine.Step(8); // the last drop lands
    }
    // Counts the ticking gear too, so an otherwise empty board gives 1.
    int GearCount() const { return static_cast<int>(board->GetAllGears().size()); }
    // Casts away const to tune the strategy the controller is playing. It is chosen at match
    // start, so call this afterwards.
    EnemyStrategy& Playing() { return const_cast<EnemyStrategy&>(enemy->GetStrategy()); }

    UserBoardController* board = nullptr;
    EnemyBoardInputController* enemy = nullptr;
    CameraHighlightController* highlight = nullptr;
};

// The expected values fit wins modulo the number of strategies in use, which is arena + 1 capped
// by the count. Arena 5 with 4 wins uses all 3: 4 % 3 = 1. Arena 1 with 2 wins uses 2: 2 % 2 = 0.
// An arena index of 0 or less, or an empty list, gives -1.
TEST_F(EnemyBoardInputTest, TheStrategyFollowsTheArenaAndItsWins) {
    struct Case {
        int arena, wins, count, expected; // -1: the onboarding strategy
    };
    const Case cases[] = {
        {0, 0, 3, -1}, {0, 7, 3, -1}, {-2, 1, 3, -1},               // the first arena
        {1, 0, 3, 0},  {1, 1, 3, 1},  {1, 2, 3, 0},   {1, 3, 3, 1}, // the first two
        {5, 0, 3, 0},  {5, 1, 3, 1},  {5, 2, 3, 2},   {5, 3, 3, 0}, {5, 4, 3, 1}, {5, 5, 3, 2}, // all three
        {2, 4, 5, 1},  {1, 1, 0, -1}, // three of five; none
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpponentPlanner::GetStrategyIndex(c.arena, c.wins, c.count), c.expected)
            << "arena " << c.arena << ", wins " << c.wins << ", strategies " << c.count;
}

TEST_F(EnemyBoardInputTest, AtMatchStartTheChosenStrategyIsLoggedAndPaysItsExtraCogs) {
    const int start = GameConfig::Get().CogsStartMatch;
    SetArena(0, 2);
    // Arena 0 plays the onboarding strategy whatever its wins: no extra cogs and no difficulty in
    // the log.
    enemy->OnMatchStart();
    EXPECT_EQ(board->GetCogs(), start);
    EXPECT_FALSE(engine::Log::WasLogged("Difficulty"));

    // The reset also drops the config, so the strategies are entered again. The board object stays
    // and still holds the first payment, which is why it is cleared below.
    Singletons::ResetAllForTests(); // a later match in arena 5 after 4 wins there
    GameConfig::Get().EnemyStrategies = {Strategy(1), Strategy(2), Strategy(3)};
    SetArena(5, 4);
    board->SetCogs(0);
    enemy->OnMatchStart();
    // Index 4 % 3 = 1 is logged as 2 of 3, and the second strategy adds its 200 cogs.
    EXPECT_TRUE(engine::Log::WasLogged("Difficulty 2/3", spdlog::level::warn));
    EXPECT_EQ(board->GetCogs(), start + 200);
}

// The saved level and the strategy's extra are added: 3 + 2 = 5 for the soldier, 0 + 2 = 2 for the
// archer, which has no saved level. The extra is set before the match start that chooses the
// strategy.
TEST_F(EnemyBoardInputTest, TheOpponentsUnitsHaveThePlayersLevelsRaisedByTheStrategy) {
    GameConfig::Get().OnboardingStrategy.ExtraUnitLevels = 2;
    Database::Instance().SetData<int>("unit_level_soldier", 3, false);
    enemy->OnMatchStart();
    EXPECT_EQ(enemy->GetUnitLevel("soldier"), 5);
    EXPECT_EQ(board->GetUnitLevel("soldier"), 5) << "the board answers with the strategy's levels";
    EXPECT_EQ(board->GetUnitLevel("archer"), 2);
}

TEST_F(EnemyBoardInputTest, BuyingSkipsWhatItCannotPayAndStopsAtTheLimit) {
    struct Case {
        const char* name;
        int cogs, limit;
        // With all rates 0 the draw order is the soldier, the archer, then multiplier_gear_1.
        std::vector<int> costs; // of the three gears drawn, in draw order
        std::vector<std::string> bought;
        int left;
    };
    // Each gear is looked at once, in draw order. With 60 cogs the 50 is paid and the remaining 10
    // buy neither 20. With 45 the 50 is passed over and both 20s are paid, leaving 5. The limit is
    // tested after a purchase, so a limit of 0 still lets one through.
    const Case cases[] = {
        {"60 cogs against 50, 20, 20", 60, 2, {50, 20, 20}, {"spawner_gear_soldier"}, 10},
        {"a limit of 2 leaves the third",
         500,
         2,
         {50, 20, 20},
         {"spawner_gear_soldier", "spawner_gear_archer"},
         430},
        {"a limit of 0 still buys one", 500, 0, {50, 20, 20}, {"spawner_gear_soldier"}, 450},
        {"a skipped gear is not retried",
         45,
         3,
         {50, 20, 20},
         {"spawner_gear_archer", "multiplier_gear_1"},
         5},
    };
    StartAsOpponent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reprices the gears in place; their order in the sheet stays the same, so the draws do
        // too.
        AddGear("spawner_gear_soldier", c.costs[0]);
        AddGear("spawner_gear_archer", c.costs[1]);
        AddGear("multiplier_gear_1", c.costs[2]);
        Playing().BuyLimitPerTurn = c.limit;
        board->SetCogs(c.cogs);
        std::vector<std::string> bought;
        // Payment is taken during this call, before any gear is placed, so the balance can be
        // checked right after it.
        for (const GearData* gear : enemy->GenerateAndBuy())
            bought.push_back(gear->Id);
        EXPECT_EQ(bought, c.bought);
        EXPECT_EQ(board->GetCogs(), c.left);
    }
}

// A merge chance of 1 takes luck out of it, leaving the number of gears on the board as the one
// thing that can hold a merge back.
TEST_F(EnemyBoardInputTest, NoMergeOfExistingGearsBelowTheMinimumPiecesAndAtMostOnePairPerTurn) {
    StartAsOpponent();
    Playing().MergeChance = 1;
    Playing().MergeMinimumPieces = 8;
    // Two soldier pairs and two lone gears beside the ticking gear: 7 gears.
    for (Cell c : {Cell{0, 0}, Cell{0, 1}, Cell{5, 0}, Cell{5, 1}})
        Put<SpawnerGearController>(*board, "spawner_gear_soldier", c.x, c.y);
    Put<SpawnerGearController>(*board, "spawner_gear_archer", 3, 3);
    Put<MultiplierGearController>(*board, "multiplier_gear_4", 0, 3);
    ASSERT_EQ(GearCount(), 7);
    Run(enemy->MergeExisting());
    EXPECT_EQ(GearCount(), 7);

    // The eighth gear reaches the minimum, which is inclusive, and also forms one more pair.
    // Several merges are now possible, yet just one may happen: 8 - 1 = 7.
    Put<MultiplierGearController>(*board, "multiplier_gear_4", 4, 3);
    ASSERT_EQ(GearCount(), 8);
    Run(enemy->MergeExisting());
    EXPECT_EQ(GearCount(), 7) << "one pair merged";
    // The gear that comes first in board order survives with its level raised, and its partner's
    // cell is emptied.
    auto* kept = dynamic_cast<SpawnerGearController*>(board->Data.Get(0, 0));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Level, 1) << "the first pair in board order: (0, 0) takes (0, 1)";
    EXPECT_EQ(board->Data.Get(0, 1), nullptr);
}

// With a merge chance of 1 and no minimum, the bought soldier goes to its equal at (4, 2) although
// free cells are left.
TEST_F(EnemyBoardInputTest, APlacedGearThatMergesNeverEntersTheBoardAndItsPartnerLevelsUpOnLanding) {
    StartAsOpponent();
    Playing().MergeChance = 1;
    Playing().MergeMinimumPieces = 0;
    auto& partner = Put<SpawnerGearController>(*board, "spawner_gear_soldier", 4, 2);
    int dataGears = GearCount();
    std::vector<Cell> set;
    // Added after the partner was put down, so that placement is not recorded. A new gear entering
    // the grid would show up here as an extra cell.
    board->Data.onSet.Add([&](GearController& gear) { set.push_back(board->GetGridPosition(gear)); });

    auto handle =
        enemy->StartRoutine(enemy->SpawnChoices({GameData::Get().GetGearData("spawner_gear_soldier")}));
    // Steps by hand instead of using Run, whose extra steps would let the gear land before the
    // falling state is checked.
    while (engine.routines.IsRunning(handle))
        engine.Step();
    EXPECT_EQ(partner.Level, 0) << "still falling";
    EXPECT_EQ(GearCount(), dataGears);
    // Half a second is enough for the landing, and the level changes then, not when the merge is
    // decided.
    engine.Step(8);
    EXPECT_EQ(partner.Level, 1);
    EXPECT_EQ(GearCount(), dataGears);
    EXPECT_EQ(set, (std::vector<Cell>{{4, 2}})) << "only the level-up is announced";
}

TEST_F(EnemyBoardInputTest, ACutOffGearMovesToTheEmptyCellNearestTheTicker) {
    struct Case {
        const char* name;
        std::vector<Cell> occupied; // joined to the ticking gear at (2, 1)
        Cell expected;
    };
    // Each row blocks one more neighbour of the ticking gear. In the last one all four are taken,
    // and the nearest cells are two steps away, counted across plus up or down. Among them (0, 1)
    // comes first, because board order goes through x before y.
    const Case cases[] = {
        {"right", {}, {3, 1}},
        {"then below", {{3, 1}}, {2, 0}},
        {"then left", {{3, 1}, {2, 0}}, {1, 1}},
        {"then above", {{3, 1}, {2, 0}, {1, 1}}, {2, 2}},
        {"then nearest, first in board order", {{3, 1}, {2, 0}, {1, 1}, {2, 2}}, {0, 1}},
    };
    StartAsOpponent();
    // Leaves just the reconnecting step active, so the move to the ticker cannot change the
    // result.
    Playing().ReconnectChance = 1;
    Playing().TickerConnectChance = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (GearController* gear : board->GetAllGears())
            if (gear->IsMovable()) {
                // Taken off the grid before it is destroyed, so that the grid keeps no pointer to
                // it. The ticking gear is not movable and stays for the next row.
                board->RemoveFromGrid(*gear);
                engine::Destroy(&gear->GetGameObject());
            }
        for (Cell cell : c.occupied)
            Put<MultiplierGearController>(*board, "multiplier_gear_4", cell.x, cell.y);
        // At (5, 3) the gear touches neither the ticker nor any of the occupied cells, so it
        // counts as cut off.
        auto& lone = Put<SpawnerGearController>(*board, "spawner_gear_archer", 5, 3);
        Run(enemy->MoveAround());
        EXPECT_EQ(board->GetGridPosition(lone), c.expected);
        // The object itself must have arrived as well, not just its entry in the grid.
        EXPECT_NEAR(
            engine::Vec3::Distance(lone.GetTransform().Position(), board->GetWorldPosition(c.expected)), 0,
            1e-4f);
    }
}

TEST_F(EnemyBoardInputTest, AGearMovedNextToTheTickerIsMeasuredWhereItWasAndMovedOnceMore) {
    StartAsOpponent();
    // The opposite setting to the reconnecting test: now just the step towards the ticker runs.
    Playing().ReconnectChance = 0;
    Playing().TickerConnectChance = 1;
    auto& far = Put<SpawnerGearController>(*board, "spawner_gear_archer", 5, 3);
    std::vector<std::pair<Cell, Cell>> moves;
    enemy->Activity.onGearMoved.Add(
        [&](User, const GearInfo&, Cell from, Cell to) { moves.emplace_back(from, to); });
    // The first move goes from (5, 3) to (1, 0). The distance is still taken from (5, 3), so the
    // gear counts as far and moves again, to the next free cell, (2, 0).
    Run(enemy->MoveAround());
    // The free cells around (2, 1) start at (1, 0), then (2, 0).
    EXPECT_EQ(moves, (std::vector<std::pair<Cell, Cell>>{{{5, 3}, {1, 0}}, {{1, 0}, {2, 0}}}));
    EXPECT_EQ(board->GetGridPosition(far), (Cell{2, 0}));
}

TEST_F(EnemyBoardInputTest, WithBothTidyingChancesZeroNothingMovesAndTwoValuesAreDrawn) {
    StartAsOpponent();
    Playing().ReconnectChance = 0;
    Playing().TickerConnectChance = 0;
    auto& archer = Put<SpawnerGearController>(*board, "spawner_gear_archer", 5, 3); // cut off and far
    // Copies the shared generator's state and moves the copy on by two values. If MoveAround draws
    // one value for each chance, even at 0, both generators give the same next number; one draw
    // more or less would shift everything drawn later in a match.
    Random expected = Random::Shared();
    expected.Value();
    expected.Value();
    Run(enemy->MoveAround());
    EXPECT_EQ(board->Data.Get(5, 3), &archer);
    EXPECT_EQ(Random::Shared().NextUInt(), expected.NextUInt());
}

TEST_F(EnemyBoardInputTest, AGearWithNoFreeCellAndNoMergeIsRefunded) {
    StartAsOpponent();
    Playing().MergeChance = 0;
    // Fills all remaining cells with multipliers, so no spawner exists before the routine runs,
    // and merging is ruled out by the chance of 0.
    for (int x = 0; x < BoardData::Width; ++x)
        for (int y = 0; y < BoardData::Height; ++y)
            if (board->Data.IsEmpty(x, y)) Put<MultiplierGearController>(*board, "multiplier_gear_4", x, y);
    board->SetCogs(100);
    std::vector<const GearData*> bought = {GameData::Get().GetGearData("spawner_gear_soldier")};
    // SpawnChoices takes gears that are already paid for, so the 30 is taken here: 100 becomes 70,
    // and the refund must bring back exactly 100.
    board->TakeCogs(bought[0]->Cost);
    auto before = board->GetAllGears();
    Run(enemy->SpawnChoices(bought));
    EXPECT_EQ(board->GetAllGears(), before);
    EXPECT_EQ(board->GetCogs(), 100);
    EXPECT_EQ(engine.world.FindObjectsOfType<SpawnerGearController>().size(), 0u)
        << "no gear left in the air";
}

TEST_F(EnemyBoardInputTest, AWholeTurnWaitsForBlockersPlaysAndEndsWithTheTurnsCogs) {
    auto& match = CombatMatchController::Instance();
    // The one gear with a weight comes first. Once it is drawn, nothing is left to weigh and the
    // draw falls back to sheet order, which starts with the soldier.
    AddGear("multiplier_gear_1", 20, 1); // the draws start with it
    match.StartMatch(true, ArenaController::Instance().TurnsPerRound());
    const int start = GameConfig::Get().CogsStartMatch;
    ASSERT_EQ(board->GetCogs(), start);
    // A blocker is identified by its address, so its value does not matter, but it must be removed
    // with the same pointer.
    int blocker = 0;
    highlight->AddBlocker(&blocker);
    match.EndTurn(User::Player);
    ASSERT_TRUE(enemy->IsTurnRunning());
    // Five seconds with the turn running but held back.
    engine.Step(16 * 5);
    EXPECT_EQ(board->GetCogs(), start) << "nothing bought while blocked";
    highlight->RemoveBlocker(&blocker);
    // Stops as soon as the turn passes back, or after 30 seconds at the latest.
    for (int i = 0; i < 16 * 30 && match.TurnActiveUser == User::Opponent; ++i)
        engine.Step();
    EXPECT_EQ(match.TurnActiveUser, User::Player);
    EXPECT_FALSE(enemy->IsTurnRunning());
    int spent = 20 + 30; // the buy limit of 2: the multiplier, then the soldier
    // The turn's pay comes at its end, after the purchases: start - 50 + CogsPerTurn, plus the
    // onboarding strategy's 0.
    EXPECT_EQ(board->GetCogs(), start - spent + GameConfig::Get().CogsPerTurn + Strategy(0).ExtraCogsPerTurn);
    // The ticking gear and the two bought ones, which differ and so cannot merge.
    EXPECT_EQ(GearCount(), 3);
}

TEST_F(EnemyBoardInputTest, CatchUpOnlyWhenItOpensTheRoundAndNothingLeftAtMatchEnd) {
    auto& match = CombatMatchController::Instance();
    match.StartMatch(true, ArenaController::Instance().TurnsPerRound());
    // A turn that could buy would change the balance and hide the catch-up amount.
    int blocker = 0; // keeps the opponent's turns from spending
    highlight->AddBlocker(&blocker);
    int cogs = board->GetCogs();
    // The other side from the one passed to EndCombat opens the next round. Here that gives the
    // opponent neither catch-up nor turn pay.
    match.EndCombat(User::Opponent); // the player opens the next round
    EXPECT_EQ(board->GetCogs(), cogs);
    match.EndCombat(User::Player); // the opponent opens it
    EXPECT_EQ(board->GetCogs(), cogs + GameConfig::Get().CogsCatchup);
    // Once the win is forced, ending the combat ends the match too, and the opponent's remaining
    // cogs are cleared instead of carried over.
    match.ForceWin(User::Player);
    match.EndCombat(User::Player);
    EXPECT_EQ(board->GetCogs(), 0);
}

} // namespace
} // namespace tf::testing
