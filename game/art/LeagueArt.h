#pragma once

#include "engine/render/Picture.h"

namespace tf {

// League badges: a toothed medal in the league's metal on two ribbon tails, a star in the middle and
// one gem per tier along the top, so that neighbouring leagues differ in more than colour.
class LeagueArt {
public:
    static constexpr int Tiers = 7;

    // Tier 1 (the lowest) to Tiers; others are clamped.
    static engine::Picture Badge(int tier);
};

} // namespace tf
