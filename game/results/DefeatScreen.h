#pragma once

#include "game/results/ResultScreen.h"

namespace tf {

// The result screen of a lost match: the consolation soft currency and the league score lost.
class DefeatScreen : public ResultScreen<DefeatScreen> {
public:
    engine::Ref<engine::GameObject> DefeatDetails;

    int SCReward() const override;
    int LeagueScoreReward() const override;

protected:
    engine::GameObject* Details() const override { return DefeatDetails.Get(); }
};

} // namespace tf
