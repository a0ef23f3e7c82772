/*
 * Generates, loads, sorts and saves the player's league table. InitCurrentLeaderboard makes sure
 * the table has a player row before anything else works on it. Changes to scores then follow one
 * path: alter the rows, let UpdateRankings sort them and find the player again, save, and raise
 * onRankChange with the old and new place. Promotion instead replaces the whole table, so pointers
 * to its rows do not survive it.
 */
#include "game/leagues/LeaderboardController.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/save/Database.h"
#include "game/leagues/LeaderboardConfig.h"
#include "game/leagues/MultiplayerNames.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <string_view>

namespace tf {

namespace {

std::string Folded(std::string_view text) {
    std::string folded(text);
    // The cast to unsigned char is required: std::tolower has undefined behaviour for negative
    // values other than EOF, which a plain char can hold.
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// Letters compared without case first, as a reader orders names; exact text only breaks a tie.
bool NameBefore(std::string_view a, std::string_view b) {
    std::string foldedA = Folded(a), foldedB = Folded(b);
    if (foldedA != foldedB) return foldedA < foldedB;
    return a < b;
}

} // namespace

// The flag keeps later calls from loading the saved table over the live one. The legacy score
// comes last because ChangePlayerScore needs the player's row, which either branch above creates
// if it is lacking.
LeaderboardData& LeaderboardController::InitCurrentLeaderboard() {
    if (initialized) return currentLeaderboard;
    initialized = true;
    currentLeaderboard = Database::Instance().GetData(LeaderboardDataKey, LeaderboardData{});
    if (currentLeaderboard.Ranks.empty()) {
        const auto& leagues = LeaderboardConfig::Get().LeagueDatas;
        if (leagues.empty()) engine::Log::Error("LeaderboardConfig lists no league");
        GenerateLeaderboard(leagues.empty() ? std::string() : leagues.front().Id);
    } else if (!currentLeaderboard.PlayerRank()) {
        engine::Log::Error("The saved league table has no row of the player; it gets one at 0");
        // The row is appended at the end, so the sort is needed to put it among equal scores and
        // to set PlayerPlacement.
        currentLeaderboard.Ranks.push_back({Rank::PlayerName, 0});
        UpdateRankings();
        Save();
    }
    MoveLegacyScore();
    return currentLeaderboard;
}

void LeaderboardController::MoveLegacyScore() {
    auto& database = Database::Instance();
    if (!database.HasData(LegacyLeagueScoreKey)) return;
    int legacy = database.GetData(LegacyLeagueScoreKey, 0);
    engine::Log::Info("Moving the league score {} of an older save into the league table", legacy);
    // The key is removed before the score is added, and its absence ends later calls at the check
    // above, so the old score is counted once.
    database.DeleteData(LegacyLeagueScoreKey);
    ChangePlayerScore(std::max(0, legacy));
}

void LeaderboardController::GenerateLeaderboard(const std::string& id) {
    // At least one row is made even if the configured number is 0 or less, so the player always
    // has a place.
    int ranks = std::max(1, LeaderboardConfig::Get().RanksPerLeagues);
    LeaderboardData table;
    table.LeagueId = id;
    table.PlayerPlacement = ranks - 1;
    auto& names = MultiplayerNames::Instance();
    // With 100 ranks, j = 0 gets 99, j = 98 gets 1 and the player at j = 99 gets 0. The rows come
    // out in descending order, so no sort is needed.
    for (int j = 0; j < ranks; ++j)
        table.Ranks.push_back({j == ranks - 1 ? std::string(Rank::PlayerName) : names.Generate(),
                               std::clamp(ranks - 1 - j, 0, ranks)});
    currentLeaderboard = std::move(table);
    initialized = true;
    Save();
}

// Changes only the order and PlayerPlacement; saving and raising the event are left to the caller.
// The sort is stable, so rows with the same name and score, possible since generated names can
// repeat, keep their order.
void LeaderboardController::UpdateRankings() {
    auto& ranks = currentLeaderboard.Ranks;
    std::stable_sort(ranks.begin(), ranks.end(), [](const Rank& a, const Rank& b) {
        if (a.Score != b.Score) return a.Score > b.Score;
        return NameBefore(a.Name, b.Name);
    });
    auto player = std::find_if(ranks.begin(), ranks.end(), [](const Rank& r) { return r.IsPlayer(); });
    currentLeaderboard.PlayerPlacement =
        player == ranks.end() ? -1 : static_cast<int>(player - ranks.begin());
}

void LeaderboardController::ChangePlayerScore(int score) {
    Rank* player = currentLeaderboard.PlayerRank();
    if (!player) {
        engine::Log::Error("The league table has no row of the player");
        return;
    }
    int from = currentLeaderboard.PlayerPlacement;
    player->Score = std::max(0, player->Score + score);
    UpdateRankings();
    Save();
    // The score is looked up afresh because the sort may have put another row where the player
    // pointer points. The event is raised even if the place is unchanged, and it carries the
    // change asked for: 3 points with a change of -10 reports score 0 and delta -10.
    onRankChange.Raise({"score", currentLeaderboard.LeagueId, from, currentLeaderboard.PlayerPlacement,
                        currentLeaderboard.GetPlayerScore(), score});
}

void LeaderboardController::SimulateLeagueUpdate() {
    auto& database = Database::Instance();
    int last = database.GetData(LeagueUpdateDayKey, -1);
    int today = GetLocalDayOfMonth();
    if (last == today) return;
    // The day is stored on the first opening too, so that the next different day has something to
    // compare with. Several days away still bring a single step of drift.
    database.SetData(LeagueUpdateDayKey, today, true);
    if (last == -1) return; // the first opening has nothing to drift from
    auto& ranks = currentLeaderboard.Ranks;
    const Rank* player = currentLeaderboard.PlayerRank();
    int from = currentLeaderboard.PlayerPlacement;
    auto& random = engine::Random::Shared();
    for (size_t k = 0; k < ranks.size(); ++k) {
        // Comparing addresses works because the rows are neither moved nor added until the loop is
        // over.
        if (&ranks[k] == player) continue;
        int delta = random.Range(-2, 3);
        // A draw the wrong way is turned round, not dropped: 2 for the leader becomes -2, and -1
        // for the last row becomes 1.
        if (k == 0 && delta > 0) delta = -delta;
        if (k + 1 == ranks.size() && delta < 0) delta = -delta;
        ranks[k].Score = std::max(0, ranks[k].Score + delta);
    }
    UpdateRankings();
    Save();
    if (currentLeaderboard.PlayerPlacement != from)
        onRankChange.Raise({"drift", currentLeaderboard.LeagueId, from, currentLeaderboard.PlayerPlacement,
                            currentLeaderboard.GetPlayerScore(), 0});
}

bool LeaderboardController::CheckPlayerLeagueUp() {
    if (!currentLeaderboard.IsPlayerFirstPlace()) return false;
    const LeagueData* next = LeaderboardConfig::Get().GetLeagueOffset(currentLeaderboard.LeagueId, 1);
    if (!next) return false;
    // Read before GenerateLeaderboard replaces the table and sets the player to 0; the event
    // reports the loss as a negative delta.
    int score = currentLeaderboard.GetPlayerScore();
    GenerateLeaderboard(next->Id);
    onRankChange.Raise({"promotion", next->Id, 0, currentLeaderboard.PlayerPlacement, 0, -score});
    return true;
}

std::string LeaderboardController::GetOrdinalFromIndex(int index) {
    // Widened before adding 1, so INT_MAX does not overflow. Index 20 gives "21st", while 110
    // gives "111th" because 111 % 100 is 11. A negative index gives the bare number, so -1 becomes
    // "0".
    long long n = static_cast<long long>(index) + 1;
    if (index < 0 || index == INT_MAX) return std::to_string(n);
    const char* suffix = "th";
    if (n % 100 < 11 || n % 100 > 13) {
        if (n % 10 == 1) suffix = "st";
        if (n % 10 == 2) suffix = "nd";
        if (n % 10 == 3) suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

int LeaderboardController::GetLocalDayOfMonth() {
    // The offset is added before rounding down to days, so the day changes at local midnight:
    // 23:30 on the 5th with an offset of two hours gives 6.
    auto local = engine::Clock::Now() + engine::Clock::LocalOffset();
    std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(local)};
    return static_cast<int>(static_cast<unsigned>(date.day()));
}

void LeaderboardController::Save() {
    Database::Instance().SetData(LeaderboardDataKey, currentLeaderboard, true);
}

} // namespace tf
