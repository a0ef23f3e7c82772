/*
 * Checks the league table from its first generation through daily drift, sorting, score changes
 * and promotion to loading from a save. The tests work on the one controller instance, and many
 * compare its live table with the copy held in the database. The clock is pinned because the drift
 * depends on the local day. To see what survives on disk, a test calls ForceWriteSave(), then
 * Restart(), and reads the table again.
 */
#include "game/leagues/LeaderboardController.h"
#include "engine/core/Clock.h"
#include "framework/save/Database.h"
#include "framework/save/SaveFixture.h"
#include "game/leagues/LeaderboardConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tf {
namespace {

using namespace std::chrono;

// Local noon of a calendar day (UTC, no offset) unless an offset is given.
engine::Clock::TimePoint Day(int y, unsigned m, unsigned d, hours at = hours{12}) {
    // The date becomes a day count to which the hours are added, so hours{20} on 31 January is
    // 20:00 UTC that day.
    return sys_days{year{y} / month{m} / day{d}} + at;
}

class LeaderboardControllerTest : public SaveFixture {
protected:
    void SetUp() override {
        // Assigned ahead of the base SetUp(), so that whatever it starts already finds this path.
        resources = TICKFORGE_TEST_RESOURCES;
        SaveFixture::SetUp();
        // The 15th is the day number the first test expects to find stored.
        engine::Clock::Set(Day(2026, 1, 15));
    }
    void TearDown() override {
        // The clock is set through static calls, so a pinned time would otherwise last into later
        // tests of the same process.
        engine::Clock::UseSystem();
        SaveFixture::TearDown();
    }
    static LeaderboardController& Board() { return LeaderboardController::Instance(); }
    static LeaderboardData& Table() { return Board().CurrentLeaderboard(); }
    // A table of these rows in this order, with the player's place found.
    static void UseTable(const std::vector<Rank>& ranks) {
        // The rows go straight into the live table, which leaves PlayerPlacement stale until
        // UpdateRankings() sorts by score, then name, and finds the player again.
        Table().Ranks = ranks;
        Board().UpdateRankings();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Rank& rank : Table().Ranks)
            names.push_back(rank.Name);
        return names;
    }
    // The table as the save database holds it.
    LeaderboardData Saved() {
        // With nothing stored the fallback is an empty table, which cannot equal a generated one,
        // so a missing save fails the comparison.
        return Db().GetData(LeaderboardController::LeaderboardDataKey, LeaderboardData{});
    }
};

TEST_F(LeaderboardControllerTest, AFirstStartMakesTheFirstLeaguesTableWithThePlayerLast) {
    const LeaderboardData& table = Table();
    EXPECT_EQ(table.LeagueId, LeaderboardConfig::Get().LeagueDatas.front().Id);
    ASSERT_EQ(table.Ranks.size(), 100u);
    EXPECT_EQ(table.PlayerPlacement, 99);
    EXPECT_EQ(table.Ranks.back(), (Rank{"YOU", 0}));
    // The generated scores run from 99 at index 0 down to 1 at index 98, so the player's 0 comes
    // last without a tie.
    for (int j = 0; j < 99; ++j) {
        EXPECT_EQ(table.Ranks[j].Score, 99 - j);
        EXPECT_NE(table.Ranks[j].Name, "YOU");
    }
    EXPECT_EQ(Saved(), table) << "saved as soon as it is made";

    Board().SimulateLeagueUpdate();
    EXPECT_EQ(Db().GetData(LeaderboardController::LeagueUpdateDayKey, -1), 15);
    EXPECT_EQ(Saved(), table) << "no drift on the first opening";
}

// What is stored is only the day number, and a drift runs when it differs from today's. From 2 to
// 9 March is therefore one drift, however many days have passed, and from 15 January to 15
// February is none.
TEST_F(LeaderboardControllerTest, TheDriftRunsOncePerDayOfTheMonthInLocalTime) {
    struct Case {
        const char* what;
        engine::Clock::TimePoint first, then;
        minutes offset;
        bool drifts;
    };
    const Case cases[] = {
        {"later the same day", Day(2026, 1, 15, hours{1}), Day(2026, 1, 15, hours{23}), minutes{0}, false},
        {"the next day", Day(2026, 1, 15), Day(2026, 1, 16), minutes{0}, true},
        {"across a month's end", Day(2026, 1, 31), Day(2026, 2, 1), minutes{0}, true},
        {"across a year's end", Day(2026, 12, 31), Day(2027, 1, 1), minutes{0}, true},
        {"a month later, the same day number", Day(2026, 1, 15), Day(2026, 2, 15), minutes{0}, false},
        {"a week later", Day(2026, 3, 2), Day(2026, 3, 9), minutes{0}, true},
        // 23:30 UTC on the 31st is already the 1st an hour east of it.
        {"the local day, not UTC's", Day(2026, 1, 31, hours{20}), Day(2026, 1, 31, hours{23}) + minutes{30},
         minutes{60}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        engine::Clock::Set(c.first, c.offset);
        Board().SimulateLeagueUpdate(); // the first opening only notes the day
        Board().SimulateLeagueUpdate();
        // A copy, since the next update changes the live table in place and a reference would
        // compare it with itself.
        LeaderboardData before = Table();
        EXPECT_EQ(Saved(), before) << "a second opening the same day drifts nothing";

        engine::Clock::Set(c.then, c.offset);
        Board().SimulateLeagueUpdate();
        EXPECT_EQ(Table() != before, c.drifts);
        EXPECT_EQ(Db().GetData(LeaderboardController::LeagueUpdateDayKey, -1),
                  LeaderboardController::GetLocalDayOfMonth());
        LeaderboardData drifted = Table();
        Board().SimulateLeagueUpdate();
        EXPECT_EQ(Table(), drifted) << "once per day at most";
        EXPECT_EQ(Saved(), drifted);
    }
}

TEST_F(LeaderboardControllerTest, TheDriftMovesEachGeneratedScoreALittleAndKeepsTheEndsAndZero) {
    // Low scores, so that the floor is met; the leader and the last are generated players.
    std::vector<Rank> rows;
    // Two rows get 6, eighteen get 1 and twenty get 0. A row at 1 that fell by 2 would land on -1
    // if the floor did not hold it.
    for (int j = 0; j < 40; ++j)
        rows.push_back({"Player" + std::to_string(100 + j), j < 2 ? 6 : (j < 20 ? 1 : 0)});
    // Where the row is inserted does not matter, as UseTable() sorts: among the 1s "YOU" follows
    // every "Player" name and lands at index 20.
    rows.insert(rows.begin() + 10, Rank{"YOU", 1});
    for (int day = 1; day <= 28; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        UseTable(rows);
        engine::Clock::Set(Day(2026, 2, static_cast<unsigned>(day)));
        // The stored day must differ from the clock's for the drift to run: day 1 gets 28 and day
        // 9 gets 8.
        Db().SetData(LeaderboardController::LeagueUpdateDayKey, day == 1 ? 28 : day - 1, true);
        // Keyed by name because the drift sorts the rows again and an index no longer points to
        // the same one. This needs distinct names, which the numbering gives.
        std::map<std::string, int> before;
        for (const Rank& r : Table().Ranks)
            before[r.Name] = r.Score;
        // Noted before the drift, which may put other rows at the ends. The limits apply to those
        // who stood there when it began, here Player100 and Player139.
        std::string leader = Table().Ranks.front().Name, last = Table().Ranks.back().Name;
        Board().SimulateLeagueUpdate();
        for (const Rank& r : Table().Ranks) {
            int moved = r.Score - before[r.Name];
            EXPECT_GE(r.Score, 0) << r.Name;
            if (r.IsPlayer()) {
                EXPECT_EQ(moved, 0) << "the player's score is the player's own";
            }
            EXPECT_LE(std::abs(moved), 2) << r.Name;
            if (r.Name == leader) {
                EXPECT_LE(moved, 0) << "the leader never climbs";
            }
            if (r.Name == last) {
                EXPECT_GE(moved, 0) << "the last never falls";
            }
        }
        // Holds only if the place was looked up again after the sort, since rows that cross the
        // player's score shift the player's index.
        EXPECT_TRUE(Table().Ranks[Table().PlayerPlacement].IsPlayer()) << "sorted again";
    }
}

TEST_F(LeaderboardControllerTest, EqualScoresAreOrderedByNameIgnoringCase) {
    struct Case {
        std::vector<Rank> rows;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {{{"YOU", 5}, {"BlazeHunter", 5}}, {"BlazeHunter", "YOU"}},
        {{{"ZeroHour", 5}, {"YOU", 5}}, {"YOU", "ZeroHour"}},
        // By the letters "YeLang" comes before "YOU", though 'O' sorts before 'e' in ASCII.
        {{{"YOU", 5}, {"YeLang", 5}}, {"YeLang", "YOU"}},
        {{{"YOU", 4}, {"ZeroHour", 5}, {"BlazeHunter", 3}}, {"ZeroHour", "YOU", "BlazeHunter"}},
    };
    for (const Case& c : cases) {
        UseTable(c.rows);
        EXPECT_EQ(Names(), c.order);
        // Taken from the expected order, which contains "YOU" in every case, so the find never
        // returns the end.
        int player = static_cast<int>(std::find(c.order.begin(), c.order.end(), "YOU") - c.order.begin());
        EXPECT_EQ(Table().PlayerPlacement, player);
    }
}

TEST_F(LeaderboardControllerTest, ThePlayersScoreChangesNeverBelowZeroAndIsSavedSorted) {
    UseTable({{"IronFist", 3}, {"NightWolf", 1}, {"YOU", 0}});
    struct Step {
        int change, score, placement;
    };
    // The steps build on each other. From 0, -1 stays at 0; +2 passes NightWolf's 1; +2 more makes
    // 4 and passes IronFist's 3; -5 would give -1, stops at 0 and puts the player last again.
    for (Step s : {Step{-1, 0, 2}, Step{2, 2, 1}, Step{2, 4, 0}, Step{-5, 0, 2}}) {
        Board().ChangePlayerScore(s.change);
        EXPECT_EQ(Table().GetPlayerScore(), s.score) << "after " << s.change;
        EXPECT_EQ(Table().PlayerPlacement, s.placement);
        EXPECT_EQ(Saved(), Table());
    }
}

TEST_F(LeaderboardControllerTest, ATableSavedAndLoadedIsTheSame) {
    Board().ChangePlayerScore(7);
    // A stored 14 against the clock's 15 makes the drift run, so the saved table holds drifted
    // scores that a newly generated one would not match.
    Db().SetData(LeaderboardController::LeagueUpdateDayKey, 14, true);
    Board().SimulateLeagueUpdate();
    LeaderboardData before = Table();
    ASSERT_TRUE(Db().ForceWriteSave());
    Restart();
    EXPECT_EQ(Table(), before);
}

TEST_F(LeaderboardControllerTest, FirstPlacePromotesToAFreshTableOfTheNextLeague) {
    const auto& leagues = LeaderboardConfig::Get().LeagueDatas;
    ASSERT_GE(leagues.size(), 6u);
    // Stops one short of the end, because each pass expects a league after the current one. The
    // last promotion leaves the table in the last league for the checks below.
    for (size_t i = 0; i + 1 < leagues.size(); ++i) {
        SCOPED_TRACE(leagues[i].Id);
        Board().GenerateLeaderboard(leagues[i].Id);
        EXPECT_FALSE(Board().CheckPlayerLeagueUp()) << "not from last place";
        // The best generated score is 99, so 100 puts the player first without a tie to settle by
        // name.
        Board().ChangePlayerScore(100);
        ASSERT_TRUE(Table().IsPlayerFirstPlace());
        EXPECT_TRUE(Board().CheckPlayerLeagueUp());
        EXPECT_EQ(Table().LeagueId, leagues[i + 1].Id);
        EXPECT_EQ(Table().Ranks.size(), 100u);
        EXPECT_EQ(Table().PlayerPlacement, 99);
        EXPECT_EQ(Table().GetPlayerScore(), 0);
        EXPECT_EQ(Saved(), Table());
    }
    // In the last league the player stays first, in the same table.
    Board().ChangePlayerScore(100);
    LeaderboardData top = Table();
    EXPECT_FALSE(Board().CheckPlayerLeagueUp());
    EXPECT_EQ(Table(), top);
}

TEST_F(LeaderboardControllerTest, OrdinalsOfPlaces) {
    struct Case {
        int index;
        const char* text;
    };
    // The number shown is the index plus one. 11 to 13 take "th" in every hundred, hence 111th and
    // 1013th, while 21 and 102 follow their last digit. Zero and negative results stay bare, and
    // INT_MAX gives 2147483648, which an int sum could not hold.
    for (Case c : {Case{0, "1st"}, Case{1, "2nd"}, Case{2, "3rd"}, Case{3, "4th"}, Case{10, "11th"},
                   Case{11, "12th"}, Case{12, "13th"}, Case{20, "21st"}, Case{21, "22nd"}, Case{101, "102nd"},
                   Case{110, "111th"}, Case{111, "112th"}, Case{1012, "1013th"}, Case{-1, "0"},
                   Case{-5, "-4"}, Case{INT_MAX, "2147483648"}})
        EXPECT_EQ(LeaderboardController::GetOrdinalFromIndex(c.index), c.text) << c.index;
}

TEST_F(LeaderboardControllerTest, ASavedTableWithoutThePlayerGetsThePlayerBackAtZero) {
    // The place 5 lies outside the two rows, so loading has to look for the player rather than use
    // it as an index.
    LeaderboardData broken{"copper", {{"IronFist", 3}, {"NightWolf", 1}}, 5};
    Db().SetData(LeaderboardController::LeaderboardDataKey, broken, true);
    ASSERT_TRUE(Db().ForceWriteSave());
    Restart();
    EXPECT_EQ(Names(), (std::vector<std::string>{"IronFist", "NightWolf", "YOU"}));
    EXPECT_EQ(Table().PlayerPlacement, 2);
    EXPECT_EQ(Table().LeagueId, "copper");
    Board().ChangePlayerScore(2);
    EXPECT_EQ(Table().GetPlayerScore(), 2) << "the player's own row, not the stale place's";
}

// A save written by the game while it kept the score under "league_score".
TEST_F(LeaderboardControllerTest, AnOlderSavesLeagueScoreMovesIntoThePlayersRow) {
    auto fixture =
        std::filesystem::path(TICKFORGE_TEST_SOURCE_DIR) / "game/leagues/fixtures/league-score-save";
    // The engine goes before its files are replaced, so that nothing it might still write lands on
    // the copied save.
    engine.reset();
    for (const char* file : {"savefile.sav", "keyvalue.json"})
        std::filesystem::copy_file(fixture / file, folder / file,
                                   std::filesystem::copy_options::overwrite_existing);
    Restart();
    ASSERT_EQ(Db().GetData("sc_wallet", 0), 300) << "the fixture is read";

    EXPECT_EQ(Table().GetPlayerScore(), 6);
    int place = Table().PlayerPlacement;
    // Index 93 holds the generated 6, as 99 - 93 = 6. The player ties with it and takes 93 or 94,
    // depending on which name sorts first.
    EXPECT_TRUE(place == 93 || place == 94) << place << ": beside the generated 6, by name";
    EXPECT_EQ(Table().Ranks[place == 93 ? 94 : 93].Score, 6);
    // The old key has to go once its score has moved, or the next load would find it and move it
    // again.
    EXPECT_FALSE(Db().HasData(LeaderboardController::LegacyLeagueScoreKey));
    ASSERT_TRUE(Db().ForceWriteSave());
    auto saved = nlohmann::json::parse(SavedJson());
    EXPECT_FALSE(saved.contains("league_score"));
    EXPECT_EQ(saved["sc_wallet"]["value"], 300);
    EXPECT_EQ(saved["leaderboard_data"]["value"]["Ranks"][place]["Name"], "YOU");

    Restart();
    EXPECT_EQ(Table().GetPlayerScore(), 6) << "moved once, not added again";
}

} // namespace
} // namespace tf
