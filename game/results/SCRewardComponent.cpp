#include "game/results/SCRewardComponent.h"

#include "framework/format/ConversionUtils.h"

namespace tf {

void SCRewardComponent::Init(int value) {
    amount = value;
    if (AmountText) AmountText->text = "+" + ConversionUtils::ToAA(value, 2);
}

} // namespace tf
