#include "game/results/TrophyRewardComponent.h"

#include "framework/format/ConversionUtils.h"

#include <cstdint>
#include <cstdlib>

namespace tf {

void TrophyRewardComponent::Init(int value) {
    amount = value;
    if (AmountText)
        AmountText->text = (value < 0 ? "-" : "+") + ConversionUtils::ToAA(std::abs(int64_t{value}), 2);
}

} // namespace tf
