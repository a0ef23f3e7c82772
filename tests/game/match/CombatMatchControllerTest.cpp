/*
 * Checks the order of turns, rounds and combats in a match. The fixture turns every event of the
 * controller into a line of a log, and a test starts a match, ends turns and combats, and compares
 * the lines with the order it expects. Take() empties the log as it returns it, so each comparison
 * covers only what happened since the last one. Combat has no play of its own here: the test names
 * the winner through EndCombat().
 */
#include "game/match/CombatMatchController.h"

#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "framework/core/Singleton.h"
#include "framework/save/Database.h"
#include "game/arena/ArenaController.h"
#include "game/config/GameConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tf {
namespace {

const char* Name(User user) {
    return user == User::Player ? "Player" : "Opponent";
}

// Writes down every event of the match controller as it is raised, with the side on turn. The save
// (arena progress) lives in a folder of its own.
class CombatMatchControllerTest : public ::testing::Test {
protected:
    // The comma makes the reset run first, so the reference binds to a controller created after
    // it. A reset later in the test would leave the reference dangling.
    CombatMatchControllerTest() : match((Singletons::ResetAllForTests(), CombatMatchController::Instance())) {
        // Set after the reset, so that it reaches the configuration in use. Three wins take the
        // match; the first arena gives each side two turns a round and the second gives three.
        GameConfig::Get().Rounds = 3;
        GameConfig::Get().TurnsPerArena = {2, 3};
        match.onMatchStart.Add([this] { log.push_back("MatchStart"); });
        match.onRoundStart.Add(
            [this](bool bonus) { log.push_back(bonus ? "RoundStart(bonus)" : "RoundStart"); });
        // The side is read when the event is raised, so the line shows who was on turn at that
        // moment.
        match.onTurnStart.Add([this] { log.push_back(std::string("Turn ") + Name(match.TurnActiveUser)); });
        match.onCombatStart.Add([this] { log.push_back("CombatStart"); });
        match.onCombatEnd.Add(
            [this](User winner) { log.push_back(std::string("CombatEnd ") + Name(winner)); });
        match.onMatchEnd.Add([this](User winner) { log.push_back(std::string("MatchEnd ") + Name(winner)); });
    }
    // The handlers point into this fixture. The destructor's body runs before the members are
    // destroyed, so the controller goes while the log is still there.
    ~CombatMatchControllerTest() override { Singletons::ResetAllForTests(); }

    // Both sides end their turns in strict alternation, the side on turn first.
    void PlayBoardPhase() {
        // Both sides' turns together: two each in the first arena makes four calls.
        int turns = 2 * GameConfig::Get().GetTurnsForArena(ArenaController::Instance().ArenaIndex());
        for (int i = 0; i < turns; ++i)
            match.EndTurn(match.TurnActiveUser);
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    // Every test starts over with a new controller.
    CombatMatchController& match;
    // Declared before the engine, which takes its path from here, and so also destroyed after it.
    engine::ScratchFolder dataDir;
    engine::Engine engine{std::make_unique<engine::HeadlessBackend>(),
                          engine::EngineConfig{.dataDir = dataDir.path}};
    std::vector<std::string> log;
};

TEST_F(CombatMatchControllerTest, MatchOpensWithRoundThenTurnThenMatchStart) {
    match.StartMatch(true, ArenaController::Instance().TurnsPerRound());
    // The match start is raised last, so its handlers find the first round open and a side already
    // on turn.
    EXPECT_EQ(Take(), (std::vector<std::string>{"RoundStart", "Turn Player", "MatchStart"}));
    EXPECT_EQ(match.GetTotalRoundCount(), 0);
    EXPECT_EQ(match.GetTurnCount(User::Player), 0);
    EXPECT_EQ(match.GetTurnCount(User::Opponent), 0);
}

TEST_F(CombatMatchControllerTest, TwoTurnsEachThenCombatWithTheLastSideStillOnTurn) {
    match.StartMatch(true, ArenaController::Instance().TurnsPerRound());
    Take();
    PlayBoardPhase();
    // Four turns end but only three hand over. The fourth completes the round and starts the
    // combat instead, which is why the opponent stays on turn.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"Turn Opponent", "Turn Player", "Turn Opponent", "CombatStart"}));
    EXPECT_EQ(match.TurnActiveUser, User::Opponent);
    EXPECT_EQ(match.GetTurnCount(User::Player), 2);
    EXPECT_EQ(match.GetTurnCount(User::Opponent), 2);
    EXPECT_TRUE(match.IsRoundOver());
}

TEST_F(CombatMatchControllerTest, RoundEndsOnlyWhenBothSidesPlayedTheArenaTurns) {
    match.StartMatch(true, ArenaController::Instance().TurnsPerRound());
    // EndTurn() counts for the side it is given, so the player can finish both turns before the
    // opponent has any.
    match.EndTurn(User::Player);
    match.EndTurn(User::Player);
    EXPECT_FALSE(match.IsRoundOver()) << "the opponent has not played";
    match.EndTurn(User::Opponent);
    EXPECT_FALSE(match.IsRoundOver());
    Take();
    match.EndTurn(User::Opponent);
    EXPECT_EQ(Take(), (std::vector<std::string>{"CombatStart"}));
}

TEST_F(CombatMatchControllerTest, TurnsPerRoundFollowTheCurrentArena) {
    // Stored before the match starts, because the number of turns is looked up by this index at
    // that point.
    Database::Instance().SetData(ArenaController::ArenaIndexKey, 1, true); // three turns each there
    match.StartMatch(true, ArenaController::Instance().TurnsPerRound());
    // Five of the six turns, which leaves one to end the round.
    for (int i = 0; i < 5; ++i)
        match.EndTurn(match.TurnActiveUser);
    EXPECT_FALSE(match.IsRoundOver());
    Take();
    match.EndTurn(match.TurnActiveUser);
    EXPECT_EQ(Take(), (std::vector<std::string>{"CombatStart"}));
    EXPECT_EQ(match.GetTurnCount(User::Player), 3);
}

TEST_F(CombatMatchControllerTest, RoundOpenerIsOnTurnEvenIfARoundStartHandlerMovedIt) {
    // Moves the turn while the round start is being raised. The controller names the opener after
    // those handlers have run, so the player still gets the first turn.
    match.onRoundStart.Add([this](bool) { match.TurnActiveUser = User::Opponent; });
    match.StartMatch(true, ArenaController::Instance().TurnsPerRound());
    EXPECT_EQ(Take(), (std::vector<std::string>{"RoundStart", "Turn Player", "MatchStart"}));
}

struct MatchCase {
    std::vector<User> roundWinners;
    User matchWinner;
};

TEST_F(CombatMatchControllerTest, LoserOpensEachNextRoundUntilASideHasThreeWins) {
    const User P = User::Player, O = User::Opponent;
    const std::vector<MatchCase> cases = {
        {{P, P, P}, P}, {{O, O, O}, O}, {{P, O, P, P}, P}, {{O, P, O, P, O}, O}, {{P, O, O, P, P}, P},
    };
    // The matches run one after another on the same controller, so each also relies on
    // StartMatch() clearing the wins of the one before.
    for (const auto& c : cases) {
        std::string name = std::to_string(c.roundWinners.size()) + " rounds won by " + Name(c.matchWinner);
        match.StartMatch(true, ArenaController::Instance().TurnsPerRound());
        for (size_t round = 0; round < c.roundWinners.size(); ++round) {
            // Counts finished rounds only, so it is 0 during the first.
            EXPECT_EQ(match.GetTotalRoundCount(), static_cast<int>(round)) << name;
            PlayBoardPhase();
            EXPECT_FALSE(match.IsMatchOver()) << name;
            // With no winner yet the answer is still Opponent, so it means something only once
            // IsMatchOver() is true.
            EXPECT_EQ(match.GetMatchWinner(), O) << name << ": nobody has three wins yet";
            Take();
            User winner = c.roundWinners[round];
            User loser = winner == P ? O : P;
            match.EndCombat(winner);
            std::vector<std::string> expected{std::string("CombatEnd ") + Name(winner)};
            // For winners P, O, P, P the opponent opens round two, the player round three and the
            // opponent round four. The last combat ends the match at 3 to 1, with no further
            // round.
            if (round + 1 < c.roundWinners.size()) {
                // Raised before EndCombat returns.
                expected.push_back("RoundStart(bonus)");
                expected.push_back(std::string("Turn ") + Name(loser));
                EXPECT_EQ(match.TurnActiveUser, loser) << name;
                EXPECT_EQ(match.GetTurnCount(P) + match.GetTurnCount(O), 0) << name;
            } else {
                expected.push_back(std::string("MatchEnd ") + Name(c.matchWinner));
            }
            EXPECT_EQ(Take(), expected) << name << ", round " << round + 1;
        }
        EXPECT_TRUE(match.IsMatchOver()) << name;
        EXPECT_EQ(match.GetMatchWinner(), c.matchWinner) << name;
        EXPECT_EQ(match.GetWonRoundCount(c.matchWinner), 3) << name;
    }
}

TEST_F(CombatMatchControllerTest, ForceWinRaisesNothingAndTheNextCombatEndsTheMatch) {
    match.StartMatch(true, ArenaController::Instance().TurnsPerRound());
    PlayBoardPhase();
    Take();
    match.ForceWin(User::Opponent);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(match.GetWonRoundCount(User::Opponent), 3);
    // The player wins this combat and has one win, but the opponent already has three, so the
    // match goes to the opponent.
    match.EndCombat(User::Player);
    EXPECT_EQ(Take(), (std::vector<std::string>{"CombatEnd Player", "MatchEnd Opponent"}));
    EXPECT_EQ(match.GetMatchWinner(), User::Opponent);
}

TEST_F(CombatMatchControllerTest, SecondMatchStartsFromNothingWhateverTheFirstLeft) {
    match.StartMatch(true, ArenaController::Instance().TurnsPerRound());
    // Leaves wins at 2 to 1 and a fourth round under way, so wins, rounds and turns all have
    // something to clear.
    for (User winner : {User::Opponent, User::Opponent, User::Player}) {
        PlayBoardPhase();
        match.EndCombat(winner);
    }
    match.EndTurn(match.TurnActiveUser); // half-way through the fourth round's board phase
    Take();

    match.StartMatch(true, ArenaController::Instance().TurnsPerRound());
    EXPECT_EQ(Take(), (std::vector<std::string>{"RoundStart", "Turn Player", "MatchStart"}));
    for (User side : {User::Player, User::Opponent}) {
        EXPECT_EQ(match.GetWonRoundCount(side), 0);
        EXPECT_EQ(match.GetTurnCount(side), 0);
    }
    EXPECT_EQ(match.GetTotalRoundCount(), 0);
}

TEST_F(CombatMatchControllerTest, UnforcedStartDrawsTheOpeningSide) {
    int playerStarts = 0;
    const int matches = 200;
    for (int i = 0; i < matches; ++i) {
        match.StartMatch(false, ArenaController::Instance().TurnsPerRound());
        playerStarts += match.TurnActiveUser == User::Player;
    }
    // A fair draw gives about 100 of 200 with a standard deviation near 7, so limits of 50 and 150
    // practically never fail by chance.
    EXPECT_GT(playerStarts, matches / 4);
    EXPECT_LT(playerStarts, matches * 3 / 4);
    for (int i = 0; i < 20; ++i) {
        match.StartMatch(true, ArenaController::Instance().TurnsPerRound());
        EXPECT_EQ(match.TurnActiveUser, User::Player);
    }
}

TEST_F(CombatMatchControllerTest, RemovedHandlerNoLongerHearsTheMatch) {
    int heard = 0;
    auto connection = match.onTurnStart.Add([&] { heard++; });
    match.StartMatch(true, ArenaController::Instance().TurnsPerRound());
    connection.Disconnect();
    connection.Disconnect(); // removing one that is gone does nothing
    // Starts the opponent's turn, which the removed handler misses; the one it heard was the
    // opening turn.
    match.EndTurn(User::Player);
    EXPECT_EQ(heard, 1);
}

} // namespace
} // namespace tf
