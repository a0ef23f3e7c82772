#pragma once

#include "engine/core/Math.h"
#include "framework/data/GridLayoutData.h"

#include <vector>

namespace tf {

// The cells that open together. BottomPosition is the middle of the cluster's nearest row;
// CenterPosition's x and height are the cluster's mean, its depth the mean offset from that row.
struct GridCluster {
    engine::Vec3 CenterPosition;
    engine::Vec3 BottomPosition{1000000, 1000000, 1000000};
    std::vector<GridCoord> Coordinates;
};

} // namespace tf
