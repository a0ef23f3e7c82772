#pragma once

#include "merge/grid/GridItem.h"

namespace tf {

// An item of a merge chain: dropped on an equal item, it merges with the group of equal items
// connected to that cell.
class MergeGridItem : public GridItem {
public:
    void ExecuteDragEnd() override;
};

} // namespace tf
