#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "framework/core/Singleton.h"
#include "framework/data/GridLayoutData.h"
#include "merge/grid/GridCluster.h"

#include <string>
#include <utility>
#include <vector>

namespace tf {

class GridCell;

// The clusters of the level, which open one after the other: buying the last locked cell of the open
// cluster opens the next, whose free cells are bought at once, and the camera sweeps over it. The open
// cluster of each level is saved under the level's id + "_grid_active_cluster_index".
class GridClusterController : public Singleton<GridClusterController> {
public:
    static constexpr const char* kActiveClusterKey = "_grid_active_cluster_index";

    engine::Event<int, int> onClusterComplete; // (completed, next)
    std::vector<GridCluster> Clusters;
    engine::Vec3 cameraStartOffset;

    int ActiveClusterIndex() const { return activeClusterIndex; }

    void Initialise(const GridLayoutData& layout, const std::string& levelId);
    std::vector<GridCluster> BuildCluster(const GridLayoutData& layout) const;
    void LockClusters(const GridLayoutData& layout);
    std::pair<int, int> GetNumberOfCellPurchasedForCluster(int index) const;
    void OnGridCellPurchase(GridCell* cell);
    void PlayUnlockAnimation();

private:
    void StoreActiveIndex();

    int activeClusterIndex = 0;
    std::string key;
    engine::ScopedConnection purchaseConnection;
};

} // namespace tf
