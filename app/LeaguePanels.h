#pragma once

#include "engine/ui/Canvas.h"
#include "game/leagues/LeaderboardContainer.h"
#include "game/leagues/LeaderboardLeagueOverlay.h"
#include "game/leagues/MatchStartScreen.h"

namespace tf::app {

// The league panels as the scenes lay them out: the league table with its pooled rows, the promotion
// overlay and the opponent search. Each is built whole before it initialises.
class LeaguePanels {
public:
    static constexpr const char* CardId = "leaderboard_card";

    // The table panel, with its row template CardId; a menu button or tab opens it with Display.
    static LeaderboardContainer* BuildLeaderboard(engine::Canvas& canvas);
    static LeaderboardLeagueOverlay* BuildLeagueOverlay(engine::Canvas& canvas);
    // The search that opens loadScene when the opponent has been shown.
    static MatchStartScreen* BuildMatchStartScreen(engine::Canvas& canvas, const std::string& loadScene);
};

} // namespace tf::app
