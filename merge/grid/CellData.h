#pragma once

#include "framework/data/GridLayoutData.h"
#include "framework/save/Database.h"

#include <string>

namespace tf {

TF_SAVED_RECORD(GridCoord, x, y)

// The saved state of one grid cell. Its coordinate is kept as an object {"x": column, "y": row}.
struct CellData {
    GridCoord coord;
    std::string itemId; // empty: the cell holds no item
    bool isCellPurchased = false;
};
TF_SAVED_RECORD(CellData, coord, itemId, isCellPurchased)

} // namespace tf
