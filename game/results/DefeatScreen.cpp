/*
 * Supplies the base screen with the config's defeat amounts, the score one with its sign flipped.
 */
#include "game/results/DefeatScreen.h"

#include "game/config/GameConfig.h"

namespace tf {

int DefeatScreen::SCReward() const {
    return GameConfig::Get().SCLose;
}

int DefeatScreen::LeagueScoreReward() const {
    return -GameConfig::Get().LeagueScoreOnLose;
}

} // namespace tf
