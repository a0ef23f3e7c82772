/*
 * Fills the overlay from the controller's current table, so a promotion must have replaced that
 * table before the overlay is displayed. Each display starts a routine that closes it after
 * OverlayTime in real seconds.
 */
#include "game/leagues/LeaderboardLeagueOverlay.h"

#include "game/art/Art.h"
#include "game/leagues/LeaderboardConfig.h"
#include "game/leagues/LeaderboardController.h"

namespace tf {

void LeaderboardLeagueOverlay::DisplayInternal() {
    const auto& table = LeaderboardController::Instance().CurrentLeaderboard();
    const LeagueData* league = LeaderboardConfig::Get().GetLeagueData(table.LeagueId);
    if (LeagueIcon) LeagueIcon->sprite = league ? Art::Get(league->Icon) : nullptr;
    if (LeagueName) LeagueName->text = league ? league->Name : std::string();
    StartRoutine(CloseLater());
}

engine::Routine LeaderboardLeagueOverlay::CloseLater() {
    co_await engine::WaitRealSeconds(OverlayTime);
    Close();
}

} // namespace tf
