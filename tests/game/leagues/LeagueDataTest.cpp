/*
 * Checks the data beneath the league table: the opponents' names, the shipped leagues, the lookup
 * of leagues, the choice of an opponent and the reading of saved rows. The shipped data is tested
 * as it stands, while the lookup test fills a configuration of its own so that its results do not
 * hang on that data. The saved-row test needs no engine and so uses no fixture.
 */
#include "engine/core/Random.h"
#include "game/art/Art.h"
#include "game/leagues/LeaderboardConfig.h"
#include "game/leagues/LeaderboardData.h"
#include "game/leagues/MatchStartScreen.h"
#include "game/leagues/MultiplayerNames.h"
#include "support/FreshEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string>

namespace tf {
namespace {

class LeagueDataTest : public FreshEngineFixture {
protected:
    void SetUp() override {
        resources = TICKFORGE_TEST_RESOURCES;
        FreshEngineFixture::SetUp();
    }
};

TEST_F(LeagueDataTest, TheNamesAre220DistinctCamelCaseWordsAndNeverThePlayers) {
    const auto& names = MultiplayerNames::Instance().Names();
    ASSERT_EQ(names.size(), 220u);
    // A set drops repeats, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(names.front(), "ShadowStriker");
    EXPECT_EQ(names[7], "SwiftBlade");
    EXPECT_EQ(names.back(), "NottolaTempesta");
    for (const char* quoted :
         {"BlitzMeister", "LoboNocturno", "HuoLong", "LupoSolare", "CavaliereSofisticato"})
        EXPECT_NE(std::find(names.begin(), names.end(), quoted), names.end()) << quoted;
    for (const std::string& name : names) {
        EXPECT_NE(name, "YOU");
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        // The character is taken as unsigned because std::isalpha is undefined for negative
        // values. Digits, spaces and underscores all fail here.
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalpha(c); }))
            << name << ": one word the table's font can draw";
    }
    std::set<std::string> drawn;
    // If each of the 220 names is equally likely, 2000 draws miss any given one about once in nine
    // thousand runs, so more than 200 different names leaves a wide margin for chance.
    for (int i = 0; i < 2000; ++i)
        drawn.insert(MultiplayerNames::Instance().Generate());
    EXPECT_GT(drawn.size(), 200u) << "drawn from the whole list";
    for (const std::string& name : drawn)
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
}

TEST_F(LeagueDataTest, TheShippedLeaguesHaveTheirOwnIdsAndBadges) {
    const LeaderboardConfig& config = LeaderboardConfig::Get();
    EXPECT_EQ(config.RanksPerLeagues, 100);
    ASSERT_GE(config.LeagueDatas.size(), 6u);
    std::set<std::string> ids, icons;
    for (const LeagueData& league : config.LeagueDatas) {
        ids.insert(league.Id);
        icons.insert(league.Icon);
        EXPECT_FALSE(league.Name.empty());
        EXPECT_NE(Art::Get(league.Icon), nullptr) << league.Icon;
    }
    EXPECT_EQ(ids.size(), config.LeagueDatas.size());
    EXPECT_EQ(icons.size(), config.LeagueDatas.size());
}

TEST_F(LeagueDataTest, LeaguesAreFoundByIdAndByOffset) {
    LeaderboardConfig config;
    config.LeagueDatas = {
        {"a", "A", "icon_league_1"}, {"b", "B", "icon_league_2"}, {"c", "C", "icon_league_3"}};
    struct Case {
        const char* id;
        int offset;
        std::string found; // empty: none
    };
    // The offset counts positions in the list and does not wrap: one past "c" or one before "a"
    // finds nothing, and neither does an unknown id.
    for (Case c : {Case{"a", 1, "b"}, Case{"b", 1, "c"}, Case{"c", 1, ""}, Case{"b", -1, "a"},
                   Case{"a", -1, ""}, Case{"a", 0, "a"}, Case{"a", 2, "c"}, Case{"x", 1, ""}}) {
        const LeagueData* league = config.GetLeagueOffset(c.id, c.offset);
        // A null result becomes an empty string, so that "none" can stand in the same column as
        // the ids.
        EXPECT_EQ(league ? league->Id : std::string(), c.found) << c.id << " " << c.offset;
    }
    EXPECT_EQ(config.GetLeagueData("b")->Name, "B");
    EXPECT_EQ(config.GetLeagueData("x"), nullptr);
}

TEST_F(LeagueDataTest, TheOpponentShownIsNearThePlayerAndInsideTheTable) {
    // A fixed seed repeats the same draws on each run, so a failure can be reproduced.
    engine::Random random(7);
    struct Case {
        int player, count;
    };
    for (Case c :
         {Case{99, 100}, Case{0, 100}, Case{3, 100}, Case{50, 100}, Case{95, 100}, Case{2, 5}, Case{0, 1}}) {
        std::set<int> seen;
        for (int draw = 0; draw < 500; ++draw) {
            int a = MatchStartScreen::ChooseOpponentIndex(c.player, c.count, random);
            ASSERT_GE(a, 0);
            ASSERT_LT(a, c.count);
            seen.insert(a);
            // A table of one row has only index 0 to give, which is the player's own.
            if (c.count > 1) {
                ASSERT_NE(a, c.player) << "the player never meets themself";
            }
            if (c.count < 10) continue;
            bool near = a != c.player && std::abs(a - c.player) <= 10;
            // Near an end of the table the choice may fall in a band just inside it instead: 2 to
            // 9 at the top or, with 100 rows, 91 to 98 at the bottom.
            bool pushedIn = (a >= 2 && a <= 9) || (a >= c.count - 9 && a <= c.count - 2);
            EXPECT_TRUE(near || pushedIn) << "player " << c.player << ", shown " << a;
        }
        // From the middle neither end interferes, so the full range shows: 40 to 49 and 51 to 59,
        // ten and nine places.
        if (c.player == 50) {
            EXPECT_EQ(seen.size(), 19u) << "the ten above and the nine below, never the player";
            EXPECT_FALSE(seen.contains(50));
        }
    }
}

// A saved table whose numbers do not fit is refused, not cut: 2.5 points are not 2.
TEST(SavedLeagueTableTest, NumbersThatDoNotFitRefuseTheTable) {
    // The row is first read with a good score, so the refusals below can only come from the score.
    nlohmann::json row = {{"Name", "Ada"}, {"Score", 7}};
    EXPECT_EQ(row.get<Rank>().Score, 7);
    // A fraction, a number above the 32-bit limit of 2147483647, and text. The JSON library alone
    // would turn 2.5 into 2 without complaint, so the row's own reading has to refuse it.
    for (nlohmann::json score : {nlohmann::json(2.5), nlohmann::json(5e9), nlohmann::json("7")}) {
        row["Score"] = score;
        EXPECT_THROW(row.get<Rank>(), nlohmann::json::exception) << score;
        nlohmann::json table = {{"LeagueId", "bronze"}, {"Ranks", {row}}, {"PlayerPlacement", 0}};
        EXPECT_THROW(table.get<LeaderboardData>(), nlohmann::json::exception) << score;
    }
}

} // namespace
} // namespace tf
