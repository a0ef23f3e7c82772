#pragma once

#include "engine/core/Event.h"
#include "framework/core/Singleton.h"
#include "game/leagues/LeaderboardData.h"
#include "game/leagues/Rank.h"

#include <optional>
#include <string>

namespace tf {

// A move of the player in the table: by a score change ("score", with the change asked for), by the
// daily drift ("drift") or by promotion to a new table ("promotion"). Places are 0-based.
struct RankChange {
    const char* Reason;
    std::string LeagueId;
    int From;
    int To;
    int Score;
    int Delta;
};

// Owns the player's league table for the whole run. The table is generated on the device, saved under
// "leaderboard_data" after every change, and moved only by the player's score, a small daily drift of
// the generated players' scores and promotion to the next league from first place.
class LeaderboardController : public Singleton<LeaderboardController> {
public:
    static constexpr const char* LeaderboardDataKey = "leaderboard_data";
    static constexpr const char* LeagueUpdateDayKey = "league_update_day";
    // Where saves from before the table kept the player's score.
    static constexpr const char* LegacyLeagueScoreKey = "league_score";

    LeaderboardData& CurrentLeaderboard() { return currentLeaderboard; }

    engine::Event<const RankChange&> onRankChange;

    // The opponent the search before a match showed; the combat scene shows its name. Not saved.
    std::optional<Rank> FoundOpponent;

    // The saved table, else a new one of the first league; a score kept under the legacy key is
    // moved into the player's row and the key removed.
    LeaderboardData& InitCurrentLeaderboard();
    // A new table of league id, the player last with 0 and the others R - 1 down to 1; saved.
    void GenerateLeaderboard(const std::string& id);
    // Best score first, equal scores by name (letters ignoring case, then exactly); finds the player.
    void UpdateRankings();
    // Adds score (may be negative) to the player's row, never below 0; sorts and saves.
    void ChangePlayerScore(int score);
    // Once per day of the month: every generated score moves by -2 to 2, the leader never up, the last
    // never down, none below 0.
    void SimulateLeagueUpdate();
    // From first place: a new table of the next league, and true. In the last league (or one that is
    // not configured) the player stays first in the table it has, and false.
    bool CheckPlayerLeagueUp();
    // 1st, 2nd, 3rd, 4th, ..., 11th, 12th, 13th, ..., 21st for the 0-based place.
    static std::string GetOrdinalFromIndex(int index);
    // The day of the month (1 to 31) in local time, by the engine's clock.
    static int GetLocalDayOfMonth();

protected:
    void Initialize() override { InitCurrentLeaderboard(); }

private:
    void MoveLegacyScore();
    void Save();

    LeaderboardData currentLeaderboard;
    bool initialized = false;
};

} // namespace tf
