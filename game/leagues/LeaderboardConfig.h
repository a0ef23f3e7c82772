#pragma once

#include "framework/core/ConfigAsset.h"
#include "game/leagues/LeagueData.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tf {

// The leagues, lowest first, and the rows of a generated table; resources/config/LeaderboardConfig.json,
// read on first use of Get().
class LeaderboardConfig : public ConfigAsset {
public:
    static LeaderboardConfig& Get();

    std::vector<LeagueData> LeagueDatas;
    int RanksPerLeagues = 100;

    // The first league with that id, or null.
    const LeagueData* GetLeagueData(const std::string& id) const;
    // The league offset places after the one with currentId, or null when there is none there.
    const LeagueData* GetLeagueOffset(const std::string& currentId, int offset) const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LeaderboardConfig, LeagueDatas, RanksPerLeagues)

} // namespace tf
