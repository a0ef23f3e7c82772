/*
 * Locates the player's row in a table, trusting PlayerPlacement only if that row really is the
 * player's. The score and row lookups both go through PlayerIndex, so they agree on which row that
 * is.
 */
#include "game/leagues/LeaderboardData.h"

#include <algorithm>

namespace tf {

int LeaderboardData::PlayerIndex() const {
    if (PlayerPlacement >= 0 && PlayerPlacement < static_cast<int>(Ranks.size()) &&
        Ranks[static_cast<size_t>(PlayerPlacement)].IsPlayer())
        return PlayerPlacement;
    // A saved placement that went stale: the row is known by its name.
    auto it = std::find_if(Ranks.begin(), Ranks.end(), [](const Rank& rank) { return rank.IsPlayer(); });
    return it == Ranks.end() ? -1 : static_cast<int>(it - Ranks.begin());
}

// The pointer refers into Ranks: growing the vector can invalidate it, and sorting can put another
// row behind it.
Rank* LeaderboardData::PlayerRank() {
    int index = PlayerIndex();
    return index < 0 ? nullptr : &Ranks[static_cast<size_t>(index)];
}

int LeaderboardData::GetPlayerScore() const {
    int index = PlayerIndex();
    return index < 0 ? 0 : Ranks[static_cast<size_t>(index)].Score;
}

} // namespace tf
