/*
 * Writes the amount through ToAA behind a plus sign, whatever the value.
 */
#include "game/results/SCRewardComponent.h"

#include "framework/format/ConversionUtils.h"

namespace tf {

std::string SCRewardComponent::Format(int value) const {
    return "+" + ConversionUtils::ToAA(value, 2);
}

} // namespace tf
