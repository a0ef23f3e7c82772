#pragma once

#include "game/results/AmountRewardComponent.h"

namespace tf {

// A soft-currency entry of a result screen: "+100".
class SCRewardComponent : public AmountRewardComponent {
protected:
    std::string Format(int value) const override;
};

} // namespace tf
