#include "game/results/AbandonedMatch.h"

#include "engine/core/Log.h"
#include "framework/save/Database.h"
#include "framework/save/PlayerData.h"
#include "game/config/GameConfig.h"
#include "game/leagues/LeaderboardController.h"
#include "game/match/CombatMatchController.h"

namespace tf {

void AbandonedMatch::Awake() {
    auto& match = CombatMatchController::Instance();
    matchStartConnection = match.onMatchStart.Add([] {
        Database::Instance().SetData(Key, true, true);
        // On the disk at once: a game killed in the middle of the match never writes again.
        Database::Instance().ForceWriteSave();
    });
    // Cleared on the disk too: a game killed on the result screen must not lose a won match.
    matchEndConnection = match.onMatchEnd.Add([](User) {
        Database::Instance().SetData(Key, false, true);
        Database::Instance().ForceWriteSave();
    });
}

bool AbandonedMatch::Settle() {
    auto& database = Database::Instance();
    if (!database.GetData(Key, false)) return false;
    engine::Log::Info("The last match was left unfinished; it counts as lost");
    const GameConfig& config = GameConfig::Get();
    PlayerData::EarnSC(config.SCLose);
    LeaderboardController::Instance().ChangePlayerScore(-config.LeagueScoreOnLose);
    database.SetData(Key, false, true);
    database.SetData(PlayerData::LAST_PLAYED_SCENE, std::string(MenuScene), true);
    database.ForceWriteSave();
    return true;
}

} // namespace tf
