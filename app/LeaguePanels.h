#pragma once

#include "engine/core/Templates.h"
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

    // The row template CardId, once for every scene that builds the table.
    static void RegisterTemplates(engine::Templates& templates);
    // The table panel, with rows of CardId; a menu button or tab opens it with Display.
    static LeaderboardContainer* BuildLeaderboard(engine::Canvas& canvas);
    static LeaderboardLeagueOverlay* BuildLeagueOverlay(engine::Canvas& canvas);
    // The search that opens loadScene when the opponent has been shown.
    static MatchStartScreen* BuildMatchStartScreen(engine::Canvas& canvas, const std::string& loadScene);
};

} // namespace tf::app
