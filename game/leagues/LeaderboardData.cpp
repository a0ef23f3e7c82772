#include "game/leagues/LeaderboardData.h"

#include <algorithm>

namespace tf {

Rank* LeaderboardData::PlayerRank() {
    if (PlayerPlacement >= 0 && PlayerPlacement < static_cast<int>(Ranks.size()) &&
        Ranks[static_cast<size_t>(PlayerPlacement)].IsPlayer())
        return &Ranks[static_cast<size_t>(PlayerPlacement)];
    // A saved placement that went stale: the row is known by its name.
    auto it = std::find_if(Ranks.begin(), Ranks.end(), [](const Rank& rank) { return rank.IsPlayer(); });
    return it == Ranks.end() ? nullptr : &*it;
}

int LeaderboardData::GetPlayerScore() const {
    const Rank* player = const_cast<LeaderboardData&>(*this).PlayerRank();
    return player ? player->Score : 0;
}

} // namespace tf
