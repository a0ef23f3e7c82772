#pragma once

#include "framework/contextui/ContextUIConfig.h"

#include <vector>

namespace tf::engine {
class Templates;
}

namespace tf {

// The merge grid's templates, as an editor would have made them: the cell, the two kinds of item, the
// lock, the three highlight marks, the effects and the locked-cell panel.
class GridTemplates {
public:
    static constexpr const char* kCell = "grid_cell";
    static constexpr const char* kMergeItem = "grid_item_merge";
    static constexpr const char* kStaticItem = "grid_item_static";
    static constexpr const char* kCellLock = "cell_lock";
    static constexpr const char* kCellHighlight = "cell_highlight";
    static constexpr const char* kPotentialMerge = "cell_potential_merge";
    static constexpr const char* kMergeMark = "cell_merge";
    static constexpr const char* kMergeBurst = "merge_burst";
    static constexpr const char* kImpactDust = "ground_impact_dust";
    static constexpr const char* kCellUnlock = "cell_unlock_vfx";
    static constexpr const char* kGridUnlock = "new_grid_unlock_vfx";
    static constexpr const char* kLockedPanel = "cell_locked";

    static constexpr int kCellOrder = 0;
    static constexpr int kMarkOrder = 2;
    static constexpr int kLockOrder = 5;
    static constexpr int kHighlightOrder = 8;
    static constexpr int kItemOrder = 10;
    static constexpr int kEffectOrder = 60;

    static void Register(engine::Templates& templates);
    // The locked-cell panel's entry for a ContextUIConfig.
    static std::vector<ContextUIMap> ContextEntries();
};

} // namespace tf
