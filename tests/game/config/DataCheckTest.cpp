/*
 * Breaks a private copy of the shipped resources in one known place and checks that the data check
 * names that place. Edit changes a file on disk, then Problems starts a headless engine on the
 * copy and returns each finding as text. The edits therefore have to come before the engine
 * starts. Most of the breakages sit in one parameter table; the separate tests cover untouched
 * data, several errors at once, byte-order marks and the defaults used when the game itself loads
 * bad values.
 */
#include "game/config/DataCheck.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "framework/core/Singleton.h"
#include "game/config/GameConfig.h"
#include "game/config/GameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

using tf::DataCheck;

namespace {

// A copy of the shipped resources, one file of which a case breaks.
class DataCheckTest : public ::testing::Test {
protected:
    // The copy is recursive and made anew for each test, so an edit reaches neither the shipped
    // files nor another case. Register hooks the game's tables into the loader before anything is
    // read.
    void SetUp() override {
        folder = scratch.emplace().path;
        std::filesystem::copy(TICKFORGE_TEST_RESOURCES, folder, std::filesystem::copy_options::recursive);
        tf::GameData::Register();
    }
    // Undoes SetUp: the null part takes the game's step out of the loader, and the reset drops the
    // singletons so that the next test loads from its own folder. The scratch folder goes last,
    // after the state that was read from it.
    void TearDown() override {
        tf::DataLoader::RegisterPart(tf::DataLoader::Step::Game, nullptr);
        tf::Singletons::ResetAllForTests();
        scratch.reset();
    }
    // Replaces only the first match, so the search text must be long enough to hit the intended
    // row. Text that isn't found fails the test, which keeps a case from running on unchanged
    // data. The assertion leaves only this helper, and the calling test goes on.
    void Edit(const std::string& path, const std::string& from, const std::string& to) {
        // Binary on both reading and writing, so line ends and control bytes pass through
        // unchanged and the reported lines and columns stay true.
        std::ifstream in(folder / path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        auto at = content.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << path;
        content.replace(at, from.size(), to);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // an engine reads it.
        std::ofstream(folder / path, std::ios::binary) << content;
    }
    // Runs the check with both the resources and the save folder inside the copy. The engine is a
    // local that lives until the return, so it is up for the whole check and gone before the
    // caller looks at the lines.
    std::vector<std::string> Problems() {
        tf::engine::Engine engine{
            std::make_unique<tf::engine::HeadlessBackend>(),
            tf::engine::EngineConfig{.dataDir = folder / "save", .resourcesDir = folder}};
        std::vector<std::string> lines;
        for (auto& problem : DataCheck::FindProblems())
            lines.push_back(problem.ToString());
        return lines;
    }

    // Optional so that the folder is created in SetUp and deleted at a chosen point of TearDown,
    // not whenever the fixture is destroyed.
    std::optional<tf::engine::ScratchFolder> scratch;
    std::filesystem::path folder;
};

TEST_F(DataCheckTest, TheShippedDataHasNoProblem) {
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // problems found.
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(DataCheckTest, EveryBrokenFieldOfTheConfigurationIsListedAtItsLine) {
    Edit("config/GameConfig.json", "\"Rounds\": 3,", "\"Rounds\": \"three\",");
    Edit("config/GameConfig.json", "\"SCWin\": 100,", "\"SCWin\": [100],");
    EXPECT_EQ(Problems(),
              (std::vector<std::string>{
                  "config/GameConfig.json line 2, column 3 '\"Rounds\": \"three\",': Rounds: type must be "
                  "number, but is string",
                  "config/GameConfig.json line 6, column 3 '\"SCWin\": [100],': SCWin: type must be number, "
                  "but is array"}));
}

struct BreakCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    // The three arguments of Edit: the file below the resources folder, the text to find and its
    // replacement.
    std::string file, from, to;
    // The start of the expected message; whatever follows it is not compared.
    std::string problem;
};

class BrokenDataTest : public DataCheckTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BrokenDataTest, NamesWhereTheProblemIs) {
    const auto& c = GetParam();
    Edit(c.file, c.from, c.to);
    auto problems = Problems();
    // One broken value must give exactly one finding, with no follow-up errors from the rows or
    // tables that use it. It also guards the access to the first element below.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    // Cuts the message to the expected length, so this is a prefix test. A message shorter than
    // expected is taken whole and simply compares unequal.
    EXPECT_EQ(problems[0].substr(0, c.problem.size()), c.problem) << problems[0];
}

// In sheets a column counts cells, in JSON it counts characters. The archer's 10x is the third
// cell, hence column 3. A JSON value of the wrong type is located at its key, but one out of range
// at the value: after two spaces, "Rounds" fills columns 3 to 10, so its 0 stands at 13. List
// positions in a path count from zero, so TurnsPerArena/1 is the second entry. Writing 1.2 as 1,2
// splits one cell in two, which gives 17 cells under 16 headers.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDataTest,
    ::testing::Values(
        BreakCase{"UnitNumber", "Data/Game_Data/UNITS.csv", "archer,icon_unit_archer,10,",
                  "archer,icon_unit_archer,10x,",
                  "Data/Game_Data/UNITS line 3, column 3 '10x': not an int (baseDamage)"},
        BreakCase{"UnitFloatWithComma", "Data/Game_Data/UNITS.csv", ",9,1.2,", ",9,1,2,",
                  "Data/Game_Data/UNITS line 3, column 17 '': 17 cells where the header has 16 columns"},
        BreakCase{"DuplicateGear", "Data/Game_Data/GEARS.csv", "multiplier_gear_2,", "multiplier_gear_1,",
                  "Data/Game_Data/GEARS line 11, column 1 'multiplier_gear_1': this id is already used"},
        BreakCase{"GearLink", "Data/Game_Data/GEARS.csv", "35,0.9,archer", "35,0.9,archr",
                  "Data/Game_Data/GEARS line 3, column 4 'archr': no unit has this id"},
        BreakCase{"ModifierName", "Data/Game_Data/UNITS.csv", "BerzerkModifier", "BerserkModifier",
                  "Data/Game_Data/UNITS line 4, column 16 'BerserkModifier': no modifier has this name"},
        BreakCase{"ItemBool", "Data/Game_Data/ITEM_DATA.csv", "harvest_iron,False", "harvest_iron,no",
                  "Data/Game_Data/ITEM_DATA line 4, column 5 'no': not True or False (showOnHUD)"},
        BreakCase{"FinalLineBreak", "Data/Game_Data/GEARS.csv", "multiplier_gear_4,75,0.15,",
                  "multiplier_gear_4,75,0.15,\n", "Data/Game_Data/GEARS line 13: a blank line"},
        BreakCase{"MissingConfigField", "config/GameConfig.json", "\"CogsPerTurn\": 50,", "",
                  "config/GameConfig.json: CogsPerTurn: the field is missing"},
        BreakCase{
            "MistypedConfigField", "config/GameConfig.json", "\"MergeChance\": 0.58",
            "\"MergeChance\": \"0.58\"",
            "config/GameConfig.json line 27, column 52 '\"MergeChance\": \"0.58\", \"MergeMinimumPiec...': "
            "EnemyStrategies: type must be number, but is string"},
        // The JSON library would cut a fraction to a whole number, or wrap one too large.
        BreakCase{
            "RoundsNotWhole", "config/GameConfig.json", "\"Rounds\": 3", "\"Rounds\": 2.5",
            "config/GameConfig.json line 2, column 3 '\"Rounds\": 2.5,': Rounds: must be a whole number, "
            "but is 2.5"},
        BreakCase{"WinTooLarge", "config/GameConfig.json", "\"SCWin\": 100", "\"SCWin\": 3000000000",
                  "config/GameConfig.json line 6, column 3 '\"SCWin\": 3000000000,': SCWin: must be from "
                  "-2147483648 to 2147483647, but is 3000000000"},
        BreakCase{"TurnsNotWhole", "config/GameConfig.json", "[3, 3, 3,", "[3, 3.5, 3,",
                  "config/GameConfig.json line 41, column 3 '\"TurnsPerArena\": [3, 3.5, 3, 3, 3, 3, 3,...': "
                  "TurnsPerArena: must be a whole number, but is 3.5"},
        BreakCase{"StrategyLimitNotWhole", "config/GameConfig.json",
                  "\"ExtraUnitLevels\": 2, \"BuyLimitPerTurn\": 2}",
                  "\"ExtraUnitLevels\": 2, \"BuyLimitPerTurn\": 2.5}",
                  "config/GameConfig.json line 35, column 28 '\"BuyLimitPerTurn\": 2.5},': EnemyStrategies: "
                  "must be a whole number, but is 2.5"},
        BreakCase{"EmptyArenaList", "config/GameConfig.json", "[3, 4, 5, 6, 7, 8, 9, 10]", "[]",
                  "config/GameConfig.json: ArenaThresholds must not be empty"},
        BreakCase{"JsonSyntax", "config/VFXConfig.json", "{", "{{",
                  "config/VFXConfig.json line 1, column 2 '{': while parsing object key - unexpected '{'"},
        // Values that parse but break a match: each is named where it stands.
        BreakCase{"GearCostNegative", "Data/Game_Data/GEARS.csv", "spawner_gear_soldier,30,",
                  "spawner_gear_soldier,-30,",
                  "Data/Game_Data/GEARS line 2, column 2 '-30': cost must be at least 1; 30 is used"},
        BreakCase{
            "UnitSpeedNegative", "Data/Game_Data/UNITS.csv", "0.25,150,24", "0.25,-150,24",
            "Data/Game_Data/UNITS line 2, column 12 '-150': baseMovementSpeed must be above 0; 150 is used"},
        BreakCase{"UnitThresholdZero", "Data/Game_Data/UNITS.csv", "0.25,150,24", "0.25,150,0",
                  "Data/Game_Data/UNITS line 2, column 13 '0': threshold must be at least 1; 24 is used"},
        BreakCase{
            "UnitLaneBeyondTheField", "Data/Game_Data/UNITS.csv", ",0.1,130,", ",1.5,130,",
            "Data/Game_Data/UNITS line 3, column 11 '1.5': spawnLanePerc must be from 0 to 1; 0.25 is used"},
        BreakCase{"RoundsZero", "config/GameConfig.json", "\"Rounds\": 3", "\"Rounds\": 0",
                  "config/GameConfig.json line 2, column 13 '0': Rounds must be at least 1; 3 is used"},
        BreakCase{"RoundsNegative", "config/GameConfig.json", "\"Rounds\": 3", "\"Rounds\": -1",
                  "config/GameConfig.json line 2, column 13 '-1': Rounds must be at least 1; 3 is used"},
        BreakCase{
            "CogsPerTurnNegative", "config/GameConfig.json", "\"CogsPerTurn\": 50", "\"CogsPerTurn\": -50",
            "config/GameConfig.json line 4, column 18 '-50': CogsPerTurn must be at least 0; 50 is used"},
        BreakCase{
            "TurnsZero", "config/GameConfig.json", "[3, 3, 3,", "[3, 0, 3,",
            "config/GameConfig.json line 41, column 24 '0': TurnsPerArena/1 must be at least 1; 1 is used"},
        BreakCase{
            "ArenaWithoutWins", "config/GameConfig.json", "[3, 4, 5,", "[3, 0, 5,",
            "config/GameConfig.json line 40, column 26 '0': ArenaThresholds/1 must be at least 1; 1 is used"},
        BreakCase{"ChanceAboveOne", "config/GameConfig.json", "\"MergeChance\": 0.58", "\"MergeChance\": 1.5",
                  "config/GameConfig.json line 27, column 67 '1.5': EnemyStrategies/1/MergeChance must be "
                  "from 0 to "
                  "1; 0.85 is used"},
        BreakCase{"LeagueBadge", "config/LeaderboardConfig.json", "\"icon_league_3\"", "\"icon_league_9\"",
                  "config/LeaderboardConfig.json: league 'bronze': no picture named 'icon_league_9'"},
        BreakCase{"LeagueTwice", "config/LeaderboardConfig.json", "\"Id\": \"silver\"", "\"Id\": \"gold\"",
                  "config/LeaderboardConfig.json: the league id 'gold' is used twice"},
        BreakCase{"ShortTable", "config/LeaderboardConfig.json", "\"RanksPerLeagues\": 100",
                  "\"RanksPerLeagues\": 5", "config/LeaderboardConfig.json: RanksPerLeagues is 5"},
        BreakCase{"KeyEndsInALineFeed", "Data/Localization/LOCALIZATION_KEY.txt", "\n\x1eUI.Skip",
                  "\n\x1eUI.Skip\n",
                  "Data/Localization/LOCALIZATION_KEY: entry 119 'UI.Skip\n' holds a line break"},
        BreakCase{"TextListTooShort", "Data/Localization/LOCALIZATION_FR.txt", "\n\x1eVOUS", "",
                  "Data/Localization/LOCALIZATION_FR: 118 texts for 119 keys"}),
    [](const auto& info) { return std::string(info.param.name); });

// As a spreadsheet program saves them, with a byte-order mark first.
TEST_F(DataCheckTest, SheetsSavedWithAByteOrderMarkRead) {
    // The three escapes are the mark's UTF-8 bytes. The last one ends before the i of id because i
    // is no hexadecimal digit; a column name starting with a to f would be swallowed by it. If the
    // reader kept the mark, the first header would no longer equal id.
    Edit("Data/Game_Data/UNITS.csv", "id,icon,", "\xEF\xBB\xBFid,icon,");
    Edit("Data/Localization/LOCALIZATION_KEY.txt", "", "\xEF\xBB\xBF");
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// What the check reports, the game replaces with the default as it loads, so a match still plays.
TEST_F(DataCheckTest, OutOfRangeValuesAreReplacedAsTheGameLoads) {
    // Four edits across three files, two in the configuration and one in each sheet, so both kinds
    // of loading have to replace values.
    Edit("config/GameConfig.json", "\"Rounds\": 3", "\"Rounds\": 0");
    Edit("config/GameConfig.json", "\"CogsPerTurn\": 50", "\"CogsPerTurn\": -50");
    Edit("Data/Game_Data/UNITS.csv", "0.25,150,24", "0.25,-150,24");
    Edit("Data/Game_Data/GEARS.csv", "spawner_gear_soldier,30,", "spawner_gear_soldier,-30,");
    // Built here rather than through Problems, because the values are read while the engine is
    // still running.
    tf::engine::Engine engine{std::make_unique<tf::engine::HeadlessBackend>(),
                              tf::engine::EngineConfig{.dataDir = folder / "save", .resourcesDir = folder}};
    // Clears the log before the first Get, so the messages checked at the end must come from the
    // loading that the calls below set off.
    tf::engine::Log::ClearCaptured();
    EXPECT_EQ(tf::GameConfig::Get().Rounds, 3);
    EXPECT_EQ(tf::GameConfig::Get().CogsPerTurn, 50);
    // The sheet now says -150, so 150 can only be the replacement value.
    EXPECT_FLOAT_EQ(tf::GameData::Get().GetUnitData("soldier")->BaseMovementSpeed, 150);
    EXPECT_EQ(tf::GameData::Get().GetGearData("spawner_gear_soldier")->Cost, 30);
    // Archer's row in the same sheet was not edited and must keep its own cost, which shows that
    // one bad cell does not reset the table.
    EXPECT_EQ(tf::GameData::Get().GetGearData("spawner_gear_archer")->Cost, 35)
        << "the rest reads as written";
    // Each replacement also has to be logged as an error, so a wrong value never changes silently.
    for (const char* logged : {"Rounds must be at least 1", "CogsPerTurn must be at least 0",
                               "baseMovementSpeed must be above 0", "cost must be at least 1"})
        EXPECT_TRUE(tf::engine::Log::WasLogged(logged, spdlog::level::err)) << logged;
}

} // namespace
