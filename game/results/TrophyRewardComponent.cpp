/*
 * Picks the sign itself and formats the magnitude, widened to 64 bits so that even the lowest int
 * has one.
 */
#include "game/results/TrophyRewardComponent.h"

#include "framework/format/ConversionUtils.h"

#include <cstdint>
#include <cstdlib>

namespace tf {

std::string TrophyRewardComponent::Format(int value) const {
    return (value < 0 ? "-" : "+") + ConversionUtils::ToAA(std::abs(int64_t{value}), 2);
}

} // namespace tf
