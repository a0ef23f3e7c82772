/*
 * Finds leagues in the configured list, by id or by distance from another league. Both lookups
 * return pointers into LeagueDatas, so adding or removing leagues there can leave earlier results
 * dangling.
 */
#include "game/leagues/LeaderboardConfig.h"

#include "framework/core/Singleton.h"

#include <algorithm>

namespace tf {

namespace {

// Owns the shipped asset for the run, so that resetting the singletons reads the file again.
struct ShippedLeaderboardConfig : Singleton<ShippedLeaderboardConfig> {
    LeaderboardConfig config;

protected:
    void Initialize() override { LoadConfigAsset("LeaderboardConfig", config); }
};

} // namespace

LeaderboardConfig& LeaderboardConfig::Get() {
    return ShippedLeaderboardConfig::Instance().config;
}

const LeagueData* LeaderboardConfig::GetLeagueData(const std::string& id) const {
    auto it = std::find_if(LeagueDatas.begin(), LeagueDatas.end(),
                           [&](const LeagueData& league) { return league.Id == id; });
    return it == LeagueDatas.end() ? nullptr : &*it;
}

const LeagueData* LeaderboardConfig::GetLeagueOffset(const std::string& currentId, int offset) const {
    const LeagueData* current = GetLeagueData(currentId);
    if (!current) return nullptr;
    // The index is signed, so a step before the first league shows up as a negative number and
    // yields null: index 0 with offset -1 gives -1.
    long target = (current - LeagueDatas.data()) + offset;
    if (target < 0 || target >= static_cast<long>(LeagueDatas.size())) return nullptr;
    return &LeagueDatas[static_cast<size_t>(target)];
}

} // namespace tf
