/*
 * Turns the end of a drag into a merge when the purchased cell under the input holds an equal
 * item, and otherwise leaves the drop to GridItem.
 */
#include "merge/grid/MergeGridItem.h"

#include "merge/grid/GridController.h"
#include "merge/grid/MergeController.h"

namespace tf {

void MergeGridItem::ExecuteDragEnd() {
    GridCell* cell = GridController::Instance().GetCellAtInputPosition();
    if (cell && cell->IsPurchased() && MergeController::CanMergeOnCell(this, cell)) {
        MergeController::Instance().ExecuteMergeOnGrid(MergeController::GetMergeCluster(this, cell), *cell);
        return;
    }
    GridItem::ExecuteDragEnd();
}

} // namespace tf
