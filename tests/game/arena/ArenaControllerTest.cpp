#include "game/arena/ArenaController.h"

#include "engine/sdk/AnalyticsLog.h"
#include "engine/sdk/GameAnalytics.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/save/SaveFixture.h"
#include "game/config/GameConfig.h"
#include "game/match/CombatMatchController.h"

#include <nlohmann/json.hpp>

#include <fstream>

using tf::ArenaController;
using tf::User;

namespace {

class ArenaControllerTest : public SaveFixture {
protected:
    void SetUp() override {
        resources = TICKFORGE_TEST_RESOURCES;
        SaveFixture::SetUp();
    }
    // A run whose configuration has these thresholds and whose save holds these counters.
    ArenaController& Start(std::vector<int> thresholds, int arenaIndex = 0, int arenaWins = 0) {
        tf::GameConfig::Get().ArenaThresholds = std::move(thresholds);
        Db().SetData(ArenaController::ArenaIndexKey, arenaIndex, true);
        Db().SetData(ArenaController::ArenaWinsKey, arenaWins, true);
        return ArenaController::Instance();
    }
    static void EndMatch(User winner) { tf::CombatMatchController::Instance().onMatchEnd.Raise(winner); }
};

TEST_F(ArenaControllerTest, FirstStartIsTheFirstArenaWithNoWins) {
    tf::GameConfig::Get().ArenaThresholds = {3, 5, 8};
    auto& arenas = ArenaController::Instance();
    EXPECT_EQ(arenas.TotalWins(), 0);
    EXPECT_EQ(arenas.ArenaIndex(), 0);
    EXPECT_EQ(arenas.ArenaWins(), 0);
    ASSERT_EQ(arenas.Arenas.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(arenas.Arenas[i].Index, i);
        EXPECT_EQ(arenas.Arenas[i].Wins, (std::vector<int>{3, 5, 8})[i]);
    }
}

TEST_F(ArenaControllerTest, WinsCompleteAnArenaAndAreSaved) {
    auto& arenas = Start({3, 5, 8});
    EndMatch(User::Player);
    EndMatch(User::Player);
    EXPECT_EQ(arenas.ArenaWins(), 2);
    EXPECT_FALSE(arenas.IsNewArenaUnseen);
    EndMatch(User::Player);
    EXPECT_EQ(arenas.TotalWins(), 3);
    EXPECT_EQ(arenas.ArenaIndex(), 1);
    EXPECT_EQ(arenas.ArenaWins(), 0);
    EXPECT_TRUE(arenas.IsNewArenaUnseen);
    EndMatch(User::Player);
    ASSERT_TRUE(Db().ForceWriteSave());

    Restart();
    tf::GameConfig::Get().ArenaThresholds = {3, 5, 8};
    auto& again = ArenaController::Instance();
    EXPECT_EQ(again.TotalWins(), 4);
    EXPECT_EQ(again.ArenaIndex(), 1);
    EXPECT_EQ(again.ArenaWins(), 1);
    EXPECT_FALSE(again.IsNewArenaUnseen);
}

TEST_F(ArenaControllerTest, TheLastArenaKeepsCounting) {
    auto& arenas = Start({3, 5, 8}, 2, 8);
    EndMatch(User::Player);
    EXPECT_EQ(arenas.ArenaIndex(), 2);
    EXPECT_EQ(arenas.ArenaWins(), 9);
    EXPECT_FALSE(arenas.IsNewArenaUnseen);
    EXPECT_EQ(Db().GetData(ArenaController::ArenaWinsKey, 0), 9);
}

TEST_F(ArenaControllerTest, ALostMatchChangesNothing) {
    auto& arenas = Start({3, 5, 8}, 1, 2);
    EndMatch(User::Opponent);
    EXPECT_EQ(arenas.TotalWins(), 0);
    EXPECT_EQ(arenas.ArenaIndex(), 1);
    EXPECT_EQ(arenas.ArenaWins(), 2);
    EXPECT_EQ(Db().GetData(ArenaController::TotalWinsKey, -1), -1);
}

TEST_F(ArenaControllerTest, BattlesArePassedUpToTheCurrentWins) {
    auto& arenas = Start({3, 5, 8}, 1, 2);
    struct Case {
        int arena, battle;
        bool passed;
    };
    const Case cases[] = {{0, 100, true}, {1, 0, true}, {1, 2, true}, {1, 3, false}, {2, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(arenas.IsBattlePassed(c.arena, c.battle), c.passed) << c.arena << "/" << c.battle;
}

TEST_F(ArenaControllerTest, LookupsClampIntoTheArenas) {
    // A saved index beyond the list is kept; only the lookups clamp.
    auto& arenas = Start({3, 5, 8}, 7, 0);
    EXPECT_EQ(arenas.ArenaIndex(), 7);
    for (auto [index, expected] : {std::pair{-5, 0}, {0, 0}, {1, 1}, {2, 2}, {99, 2}})
        EXPECT_EQ(arenas.GetArena(index).Index, expected) << index;
    EXPECT_EQ(arenas.GetArena(arenas.ArenaIndex()).Wins, 8);
}

TEST_F(ArenaControllerTest, NoArenasAtAllStillCountsWins) {
    auto& arenas = Start({});
    EXPECT_EQ(arenas.GetArena(0).Wins, 0);
    EndMatch(User::Player);
    EXPECT_EQ(arenas.TotalWins(), 1);
    EXPECT_EQ(arenas.ArenaIndex(), 0);
}

} // namespace

namespace {

// What the analytics stand-in wrote for one event.
std::vector<nlohmann::json> Logged(const std::filesystem::path& folder, const std::string& event) {
    std::vector<nlohmann::json> found;
    std::ifstream in(folder / tf::engine::AnalyticsLog::FileName);
    for (std::string line; std::getline(in, line);)
        if (auto json = nlohmann::json::parse(line); json["event"] == event) found.push_back(json["params"]);
    return found;
}

TEST_F(ArenaControllerTest, EveryWonMatchSendsTheTotalWinsAsALevelUp) {
    tf::AnalyticsManager::Instance().Initialise();
    tf::engine::GameAnalytics::Initialize();
    Start({3, 5, 8}, 0, 0);
    EndMatch(User::Player);
    EndMatch(User::Opponent);
    EndMatch(User::Player);
    auto levels = Logged(folder, "level_up");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]["level"], 1);
    EXPECT_EQ(levels[1]["level"], 2);
    EXPECT_EQ(levels[1]["character"], "player");
    EXPECT_EQ(Logged(folder, "progression").size(), 2u);
}

} // namespace
