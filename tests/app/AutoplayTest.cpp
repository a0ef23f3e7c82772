#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "app/MenuSceneBuilder.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/ui/Text.h"
#include "framework/core/Singleton.h"
#include "framework/save/Database.h"
#include "framework/save/PlayerData.h"
#include "framework/save/SaveNotices.h"
#include "framework/ui/WalletHUD.h"
#include "game/arena/ArenaController.h"
#include "game/config/GameConfig.h"
#include "game/config/GameData.h"
#include "game/leagues/LeaderboardController.h"
#include "tests/app/AppTestRuns.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tf::app {
namespace {

// A whole autoplay run in this process, as `tickforge --headless --autoplay` makes it, with the
// process-wide state started over first.
std::string PlayAndTrace(int matches, uint64_t seed, int& exitCode,
                         const std::filesystem::path& dataDir = {}) {
    testing::StartOverAsAFreshProcess();
    auto trace = std::filesystem::temp_directory_path() / ("tickforge-autoplay-test-" + std::to_string(seed) +
                                                           "-" + std::to_string(::getpid()) + ".jsonl");
    Options options;
    options.headless = options.autoplay = true;
    options.matches = matches;
    options.seed = seed;
    options.trace = trace;
    engine::EngineConfig config;
    config.seed = seed;
    config.dataDir = dataDir;
    config.resourcesDir = TICKFORGE_TEST_RESOURCES;
    exitCode = RunAutoplay(options, config, std::make_unique<engine::HeadlessBackend>());
    std::ifstream in(trace, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(trace);
    Singletons::ResetAllForTests();
    return text.str();
}

std::vector<nlohmann::ordered_json> Lines(const std::string& text) {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

// A fresh save's first match is guided: the bot buys the one scripted gear of each turn of the first two
// rounds, ending with the merge, and only then draws from the usual offer.
TEST(AutoplayTest, AFreshSavesFirstMatchIsPlayedAsTheTutorialGuides) {
    int exitCode = -1;
    std::string trace = PlayAndTrace(1, 5, exitCode);
    ASSERT_EQ(exitCode, 0);
    int round = 0;
    std::vector<std::string> bought[2];
    bool merged = false;
    for (const auto& line : Lines(trace)) {
        if (line["ev"] == "match_start") {
            EXPECT_EQ(line["turns_per_round"], 3);
        }
        if (line["ev"] == "round_start") round = line["round"];
        if (round < 1 || round > 2 || line.value("side", "") != "player") continue;
        if (line["ev"] == "gear_bought") bought[round - 1].push_back(line["id"]);
        if (line["ev"] == "gear_merged" && round == 2 && bought[1].size() == 3) merged = true;
    }
    EXPECT_EQ(bought[0],
              (std::vector<std::string>{"spawner_gear_soldier", "multiplier_gear_2", "multiplier_gear_4"}));
    EXPECT_EQ(bought[1],
              (std::vector<std::string>{"spawner_gear_archer", "multiplier_gear_1", "multiplier_gear_1"}));
    EXPECT_TRUE(merged) << "the last guided gear merges with the one before";
}

TEST(AutoplayTest, EveryMatchEndsWithAWinnerAndTheTraceAddsUpAndRepeats) {
    const int matches = 2;
    int exitCode = -1, again = -1;
    std::string first = PlayAndTrace(matches, 1, exitCode);
    ASSERT_EQ(exitCode, 0);
    std::vector<nlohmann::ordered_json> lines = Lines(first);
    ASSERT_FALSE(lines.empty());

    int ended = 0, bought = 0, landed = 0;
    testing::Purses purses;
    double t = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::ordered_json& line = lines[i];
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line.dump());
        std::vector<std::string> keys;
        for (auto& [key, value] : line.items())
            keys.push_back(key);
        ASSERT_GE(keys.size(), 2u);
        ASSERT_EQ(keys[0], "t");
        ASSERT_EQ(keys[1], "ev");
        EXPECT_GE(line["t"].get<double>(), t) << "lines come in time order";
        t = line["t"].get<double>();
        std::string ev = line["ev"];
        purses.Read(line);
        if (ev == "match_start") {
            EXPECT_EQ(line["seed"], 1);
            EXPECT_TRUE(line["strategy"].contains("BuyLimitPerTurn"));
        } else if (ev == "match_end") {
            ++ended;
            std::string winner = line["winner"];
            EXPECT_EQ(line["round_wins"][winner], 3);
            EXPECT_LT(line["round_wins"][winner == "player" ? "opponent" : "player"], 3);
        }
        bought += ev == "gear_bought" && line["side"] == "player";
        landed += ev == "unit_landed";
    }
    EXPECT_EQ(ended, matches);
    EXPECT_GT(bought, 0) << "the bot's touches bought gears";
    EXPECT_GT(landed, 0);

    EXPECT_EQ(PlayAndTrace(matches, 1, again), first) << "the same seed traces byte for byte the same";
    EXPECT_EQ(again, 0);
}

// A run of `tickforge --headless --autoplay --matches N --data-dir DIR` on a fresh folder of its own, in
// this process; config is the one it ran with, its trace what it returns.
std::string PlayInFolder(const engine::ScratchFolder& data, int matches, engine::EngineConfig& config) {
    testing::StartOverAsAFreshProcess();
    auto trace = data.path / "trace.jsonl";
    Options options;
    options.headless = options.autoplay = true;
    options.matches = matches;
    options.trace = trace;
    config.dataDir = data.path;
    config.resourcesDir = TICKFORGE_TEST_RESOURCES;
    EXPECT_EQ(RunAutoplay(options, config, std::make_unique<engine::HeadlessBackend>()), 0);
    std::ifstream in(trace, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// With a data folder the bot saves as a player does: through the result screens, which pay, and the
// menu, where it ends. The game started again on that folder shows what the matches paid.
TEST(AutoplayTest, ARunWithADataFolderLeavesTheSaveThePlayerSees) {
    engine::ScratchFolder data;
    engine::EngineConfig config;
    std::string trace = PlayInFolder(data, 2, config);
    int64_t paid = 0, score = 0;
    int ended = 0;
    const GameConfig& tuning = GameConfig::Get();
    for (auto& line : Lines(trace))
        if (line["ev"] == "match_end") {
            bool won = line["winner"] == "player";
            paid += won ? tuning.SCWin : tuning.SCLose;
            score = std::max<int64_t>(0, score + (won ? tuning.LeagueScoreOnWin : -tuning.LeagueScoreOnLose));
            ++ended;
        }
    ASSERT_EQ(ended, 2);

    testing::StartOverAsAFreshProcess();
    engine::Engine game(std::make_unique<engine::HeadlessBackend>(), config);
    // What the bot spent on upgrades in the menu between the matches.
    GameData::Register();
    for (const auto& [id, unit] : GameData::Get().UnitData)
        for (int level = 0; level < unit.GetLevel(); ++level)
            paid -= unit.GetCost(level);
    EXPECT_EQ(Database::Instance().GetData<int64_t>(PlayerData::SC_WALLET_KEY, -1), paid);
    EXPECT_EQ(Database::Instance().GetData<std::string>(PlayerData::LAST_PLAYED_SCENE, ""), kMenuScene)
        << "the run ended in the menu";
    EXPECT_EQ(Database::ReadSavedState().source, Database::SavedState::Source::SaveFile);
    EXPECT_EQ(engine::KeyValueStore::Current().GetString(Database::KeyValueCopyKey),
              Database::ReadSavedState().text);
    InstallGameServices(game);
    RegisterMenuScene(game);
    game.scenes.LoadScene(kMenuScene);
    game.Step(2);
    ASSERT_NE(WalletHUD::Instance(), nullptr);
    EXPECT_EQ(WalletHUD::Instance()->SCText->text, std::to_string(paid));
    engine::GameObject* shownScore = game.world.Find("ScoreText");
    ASSERT_NE(shownScore, nullptr);
    EXPECT_EQ(shownScore->GetComponent<engine::Text>()->text, std::to_string(score));
    Singletons::ResetAllForTests();
}

// A save the run cannot read is kept aside and told in a panel over the board; the bot reads it, as a
// player would, and plays on.
TEST(AutoplayTest, ANoticeAboutTheSaveIsReadAndThePlayGoesOn) {
    testing::StartOverAsAFreshProcess();
    engine::ScratchFolder data;
    std::ofstream(data.path / "savefile.sav", std::ios::binary) << "torn";
    Options options;
    options.headless = options.autoplay = true;
    engine::EngineConfig config;
    config.dataDir = data.path;
    config.resourcesDir = TICKFORGE_TEST_RESOURCES;
    EXPECT_EQ(RunAutoplay(options, config, std::make_unique<engine::HeadlessBackend>()), 0);
    EXPECT_FALSE(SaveNotices::HasPending()) << "the notice was read";
    int kept = 0;
    for (auto& entry : std::filesystem::directory_iterator(data.path))
        kept += entry.path().filename().string().starts_with("savefile.sav.unreadable-");
    EXPECT_EQ(kept, 1);
    Singletons::ResetAllForTests();
}

// The hash of the seed-1 trace of three autoplayed matches pins the whole game: rules, tuning, the
// opponent, the bot, physics and the frame loop. A change to any of them changes it. When the change is
// meant, set this to the value the failure prints, and say in the commit message why play changed.
constexpr uint64_t kGoldenTraceHash = 0x800ad12d480cf2f5;

uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325u;
    for (unsigned char c : text)
        hash = (hash ^ c) * 0x100000001b3u;
    return hash;
}

TEST(AutoplayTest, TheSeedOneTraceOfThreeMatchesHasItsPinnedHash) {
    int exitCode = -1;
    std::string trace = PlayAndTrace(3, 1, exitCode);
    ASSERT_EQ(exitCode, 0);
    uint64_t hash = Fnv1a(trace);
    EXPECT_EQ(hash, kGoldenTraceHash) << fmt::format(
        "the seed-1 trace changed; if play is meant to change, set kGoldenTraceHash to {:#018x}", hash);
}

// `tickforge --headless --autoplay --matches 10 --data-dir DIR` from a fresh save: every match goes
// menu, search, match, result, table and menu, and the save keeps what the table showed.
TEST(AutoplayTest, TenMatchesThroughTheMenuLeaveTheRewardsInTheSavedLeagueTable) {
    engine::ScratchFolder data;
    engine::EngineConfig config;
    std::string trace = PlayInFolder(data, 10, config);
    int matches = 0, score = 0, place = 99;
    std::optional<std::string> winner; // of the match whose table has not moved yet
    for (const auto& line : Lines(trace)) {
        SCOPED_TRACE(line.dump());
        if (line["ev"] == "match_end") {
            EXPECT_FALSE(winner) << "the table moved after the match before";
            winner = line["winner"];
            ++matches;
        } else if (line["ev"] == "rank_change" && line["reason"] == "score") {
            ASSERT_TRUE(winner) << "a move of the table after each result only";
            const GameConfig& rewards = GameConfig::Get(); // what the result screen showed
            int reward = *winner == "player" ? rewards.LeagueScoreOnWin : -rewards.LeagueScoreOnLose;
            EXPECT_EQ(line["delta"], reward);
            score = std::max(0, score + reward);
            EXPECT_EQ(line["score"], score);
            EXPECT_EQ(line["from"], place);
            place = line["to"];
            winner.reset();
        }
    }
    EXPECT_EQ(matches, 10);
    EXPECT_FALSE(winner) << "the last result moved the table too";

    Singletons::ResetAllForTests();
    engine::Engine reader(std::make_unique<engine::HeadlessBackend>(), config);
    auto saved = Database::Instance().GetData(LeaderboardController::LeaderboardDataKey, LeaderboardData{});
    ASSERT_EQ(saved.Ranks.size(), 100u);
    EXPECT_EQ(saved.PlayerPlacement, place);
    EXPECT_EQ(saved.GetPlayerScore(), score);
    EXPECT_GT(score, 0);
    Singletons::ResetAllForTests();
}

TEST(AutoplayTest, BetweenMatchesTheBotUpgradesItsUnitsAndTheNextMatchesFieldThem) {
    const int matches = 10;
    engine::ScratchFolder folder;
    int exitCode = -1;
    std::vector<nlohmann::ordered_json> lines = Lines(PlayAndTrace(matches, 1, exitCode, folder.path));
    ASSERT_EQ(exitCode, 0);

    // The player's level of each unit as its units land, match by match.
    std::map<std::string, int> level;
    int match = 0, raisedInLaterMatches = 0;
    bool lastWon = false;
    for (const auto& line : lines) {
        if (line["ev"] == "match_start") ++match;
        if (line["ev"] == "match_end") lastWon = line["winner"] == "player";
        if (line["ev"] != "unit_landed" || line["side"] != "player") continue;
        std::string unit = line["id"];
        int landed = line["level"];
        SCOPED_TRACE(unit + " in match " + std::to_string(match));
        EXPECT_GE(landed, level[unit]) << "levels never go down";
        if (landed > level[unit] && match > 1) ++raisedInLaterMatches;
        if (match == 1) {
            EXPECT_EQ(landed, 0) << "a fresh save";
        }
        level[unit] = landed;
    }
    ASSERT_EQ(match, matches);
    EXPECT_GE(raisedInLaterMatches, 2) << "upgrades bought in the menu reach the next matches";

    // The save holds what was bought, and what is left in the wallet buys no further level.
    testing::StartOverAsAFreshProcess();
    {
        engine::Engine engine(std::make_unique<engine::HeadlessBackend>(),
                              {.dataDir = folder.path, .resourcesDir = TICKFORGE_TEST_RESOURCES});
        GameData::Register();
        int64_t wallet = Database::Instance().GetData<int64_t>(PlayerData::SC_WALLET_KEY, -1);
        EXPECT_GE(wallet, 0);
        for (const auto& [unit, landed] : level)
            EXPECT_GE(Database::Instance().GetData("unit_level_" + unit, 0), landed) << unit;
        int cheapest = -1;
        for (const auto& [id, unit] : GameData::Get().UnitData)
            if (ArenaController::Instance().IsUnlocked(unit) &&
                (cheapest < 0 || unit.GetCost(unit.GetLevel()) < cheapest))
                cheapest = unit.GetCost(unit.GetLevel());
        // The last match pays as the bot stops in the menu, after its last upgrades.
        const GameConfig& tuning = GameConfig::Get();
        EXPECT_LT(wallet - (lastWon ? tuning.SCWin : tuning.SCLose), cheapest);
    }
    Singletons::ResetAllForTests();
}

TEST(AutoplayTest, TheFlagsParseAndBadValuesAreRefused) {
    using testing::Parse;
    auto options = Parse(
        {"--headless", "--autoplay", "--matches", "20", "--arena", "3", "--speed", "--trace", "t.jsonl"});
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->autoplay);
    EXPECT_EQ(options->matches, 20);
    EXPECT_EQ(options->arena, 3);
    EXPECT_TRUE(options->speed);
    EXPECT_EQ(options->trace, "t.jsonl");
    auto defaults = Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->autoplay);
    EXPECT_EQ(defaults->matches, 1);
    EXPECT_EQ(defaults->arena, -1) << "the saved arena";
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--matches", "0"}, {"--matches", "x"}, {"--arena", "-1"}, {"--arena"}, {"--trace"}})
        EXPECT_FALSE(Parse(bad)) << bad[0];
}

} // namespace
} // namespace tf::app
