#pragma once

#include "framework/core/Singleton.h"

#include <string>

namespace tf {

// The merge grid's tuning and the template-map ids of its looks. The game hands over its own
// configuration's values when it builds a grid scene; the defaults are the shipped ones.
class GridConfig : public Singleton<GridConfig> {
public:
    float CellSize = 1.2f;
    std::string CellHighlightPrefab = "cell_highlight";
    std::string CellPotentialMergePrefab = "cell_potential_merge";
    std::string CellMergePrefab = "cell_merge";
    std::string CellLockPrefab = "cell_lock";
    std::string MergeVFX = "merge_burst";
};

} // namespace tf
