/*
 * Loads the saved counters, turns the configured thresholds into the arena list, then moves the
 * progress on whenever a match ends with the player as winner. Initialize has to run before the
 * other methods are useful, because it fills both the counters and Arenas.
 */
#include "game/arena/ArenaController.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/save/Database.h"
#include "game/config/GameConfig.h"
#include "game/match/CombatMatchController.h"

#include <algorithm>

namespace tf {

void ArenaController::Initialize() {
    auto& database = Database::Instance();
    totalWins = database.GetData(TotalWinsKey, 0);
    arenaWins = database.GetData(ArenaWinsKey, 0);
    arenaIndex = database.GetData(ArenaIndexKey, 0);

    const auto& thresholds = GameConfig::Get().ArenaThresholds;
    for (size_t i = 0; i < thresholds.size(); ++i)
        Arenas.push_back(ArenaData{static_cast<int>(i), thresholds[i]});

    matchEnd = CombatMatchController::Instance().onMatchEnd.Add([this](User winner) { OnMatchEnd(winner); });
}

ArenaData ArenaController::GetArena(int index) const {
    if (Arenas.empty()) return {};
    // In a list of 5 arenas, index 9 gives arena 4 and index -1 gives arena 0.
    return Arenas[size_t(std::clamp(index, 0, int(Arenas.size()) - 1))];
}

bool ArenaController::IsBattlePassed(int arena, int battle) const {
    // With 3 wins in arena 2, battle 3 there is passed and battle 4 is not, while in arena 1 any
    // battle counts as passed.
    return arena < arenaIndex || (arena == arenaIndex && arenaWins >= battle);
}

int ArenaController::TurnsPerRound() const {
    return GameConfig::Get().GetTurnsForArena(arenaIndex);
}

void ArenaController::OnMatchEnd(User winner) {
    if (winner == User::Player) MarkBattleWon();
}

void ArenaController::MarkBattleWon() {
    auto& database = Database::Instance();
    database.SetData(TotalWinsKey, ++totalWins, true);
    ++arenaWins;
    // The last arena never completes: its wins keep counting.
    if (arenaWins >= GetArena(arenaIndex).Wins && arenaIndex < int(Arenas.size()) - 1) {
        // Reset before the wins are stored below, so the new index is saved together with 0 wins.
        arenaWins = 0;
        database.SetData(ArenaIndexKey, ++arenaIndex, true);
        IsNewArenaUnseen = true;
    }
    database.SetData(ArenaWinsKey, arenaWins, true);
    AnalyticsManager::Instance().SetLevelUpEvent(totalWins, "player");
}

void ArenaController::SetProgress(int arena, int wins) {
    arenaIndex = arena;
    arenaWins = wins;
    auto& database = Database::Instance();
    database.SetData(ArenaIndexKey, arenaIndex, false);
    database.SetData(ArenaWinsKey, arenaWins, false);
}

} // namespace tf
