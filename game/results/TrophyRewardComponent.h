#pragma once

#include "game/results/AmountRewardComponent.h"

namespace tf {

// A league score entry of a result screen: "+2" for a win, "-1" for a loss.
class TrophyRewardComponent : public AmountRewardComponent {
protected:
    std::string Format(int value) const override;
};

} // namespace tf
