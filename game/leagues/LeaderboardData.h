#pragma once

#include "game/leagues/Rank.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tf {

// A league table as it is saved: the league, the rows best first and where the player's row is.
struct LeaderboardData {
    std::string LeagueId;
    std::vector<Rank> Ranks;
    int PlayerPlacement = 0;

    bool IsPlayerFirstPlace() const { return PlayerPlacement == 0; }
    // 0 when the table has no row of the player.
    int GetPlayerScore() const;
    // The row at PlayerPlacement when it is the player's, else the first row named "YOU"; null when
    // there is none.
    Rank* PlayerRank();
    // The index of that row, or -1.
    int PlayerIndex() const;

    bool operator==(const LeaderboardData&) const = default;
};

TF_SAVED_RECORD(LeaderboardData, LeagueId, Ranks, PlayerPlacement)

} // namespace tf
