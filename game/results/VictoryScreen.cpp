/*
 * Supplies the win amounts from the config and adds a third entry to the base screen's two when
 * the arena progress stands at a unit's unlock point.
 */
#include "game/results/VictoryScreen.h"

#include "game/arena/ArenaController.h"
#include "game/config/GameConfig.h"
#include "game/config/GameData.h"

namespace tf {

int VictoryScreen::SCReward() const {
    return GameConfig::Get().SCWin;
}

int VictoryScreen::LeagueScoreReward() const {
    return GameConfig::Get().LeagueScoreOnWin;
}

const UnitData* VictoryScreen::UnlockedUnit() {
    const auto& arena = ArenaController::Instance();
    // Both indices must be equal, not just passed, so a unit from an earlier win isn't shown
    // again.
    for (const auto& [id, unit] : GameData::Get().UnitData)
        if (unit.UnlockArenaIndex == arena.ArenaIndex() && unit.UnlockBattleIndex == arena.ArenaWins())
            return &unit;
    return nullptr;
}

void VictoryScreen::ShowRewards() {
    ResultScreen::ShowRewards();
    const UnitData* unit = UnlockedUnit();
    if (!unit) return;
    UnitRewardInstance = Entry<UnitRewardComponent>(UnitRewardPrefab);
    if (UnitRewardInstance) UnitRewardInstance->Init(unit->Id);
}

} // namespace tf
