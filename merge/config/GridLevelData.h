#pragma once

#include <string>

namespace tf {

// One merge-grid level, a row of GRID_LEVELS; cellId is the template of its cells.
struct GridLevelData {
    std::string levelId;
    std::string cellId;
};

} // namespace tf
