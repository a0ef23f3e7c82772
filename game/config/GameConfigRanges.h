#pragma once

#include "framework/data/DataProblem.h"
#include "game/config/GameConfig.h"

#include <string_view>
#include <vector>

namespace tf {

// The values of the configuration a match needs in range: rounds, turns and arena thresholds of at
// least 1, cogs and rewards of at least 0, chances from 0 to 1, positive times, sizes and multipliers.
// Each one out of range is reported with where it stands in text (the asset's JSON) and replaced by its
// default: the field's initial value in GameConfig or EnemyStrategy, 1 for a list entry.
std::vector<DataProblem> ApplyGameConfigRanges(GameConfig& config, std::string_view text);

} // namespace tf
