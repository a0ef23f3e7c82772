#pragma once

#include "game/config/UnitData.h"
#include "game/results/ResultScreen.h"
#include "game/results/UnitRewardComponent.h"

namespace tf {

// The result screen of a won match: the win's soft currency and league score, and the unit this win
// unlocked, if any.
class VictoryScreen : public ResultScreen<VictoryScreen> {
public:
    engine::Ref<engine::GameObject> VictoryDetails;
    std::string UnitRewardPrefab;

    engine::Ref<UnitRewardComponent> UnitRewardInstance;

    int SCReward() const override;
    int LeagueScoreReward() const override;
    // The first unit, in sheet order, whose unlock point the arena progress has just reached; the
    // progress already counts this win.
    static const UnitData* UnlockedUnit();

protected:
    engine::GameObject* Details() const override { return VictoryDetails.Get(); }
    void ShowRewards() override;
};

} // namespace tf
