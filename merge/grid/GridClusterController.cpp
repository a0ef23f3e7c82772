/*
 * Opens the level's groups of cells in order and saves how far the player has come. Initialise
 * loads the open index, gathers the clusters from GridController's cells and subscribes to
 * purchases, so the grid must be rebuilt first; LockClusters relies on the result. A purchase
 * leads to OnGridCellPurchase, which recounts the open cluster and, once it is full, advances the
 * index, sets the flags of the next cluster, refreshes its cells and starts the camera sweep.
 */
#include "merge/grid/GridClusterController.h"

#include "engine/sdk/Haptics.h"
#include "engine/tween/Tween.h"
#include "framework/camera/CameraController.h"
#include "framework/camera/InputUtils.h"
#include "framework/save/Database.h"
#include "framework/selection/InputSelection.h"
#include "merge/grid/GridController.h"
#include "merge/grid/GridEffects.h"
#include "merge/grid/GridItem.h"

#include <algorithm>

namespace tf {

using engine::Vec3;

namespace {
constexpr float kSweepSeconds = 1;
constexpr float kHoldSeconds = 2;
constexpr float kEffectHeight = 5;
constexpr const char* kUnlockVFX = "new_grid_unlock_vfx";
} // namespace

void GridClusterController::Initialise(const GridLayoutData& layout, const std::string& levelId) {
    key = levelId + kActiveClusterKey;
    // -1 stands for no saved value: a level opened for the first time starts at cluster 0 and
    // stores that at once.
    activeClusterIndex = Database::Instance().GetData(key, -1);
    if (activeClusterIndex < 0) {
        activeClusterIndex = 0;
        StoreActiveIndex();
    }
    Clusters = BuildCluster(layout);
    purchaseConnection =
        GridController::Instance().onCellPurchase.Add([this](GridCell* cell) { OnGridCellPurchase(cell); });
    CameraController* camera = CameraController::Instance();
    if (!camera || Clusters.empty()) return;
    // Read before the camera is moved: its position in the scene serves as the offset from a
    // cluster's BottomPosition.
    cameraStartOffset = camera->GetTransform().Position();
    // After the last cluster is completed the index equals the cluster count, so with 3 clusters
    // an index of 3 shows cluster 2.
    const GridCluster& shown =
        Clusters[std::min(static_cast<size_t>(activeClusterIndex), Clusters.size() - 1)];
    camera->GetTransform().SetPosition(shown.BottomPosition + cameraStartOffset);
}

std::vector<GridCluster> GridClusterController::BuildCluster(const GridLayoutData& layout) const {
    std::vector<GridCluster> clusters;
    for (const GridController::CellEntry& entry : GridController::Instance().cells) {
        GridCell* cell = entry.cell.Get();
        auto number = layout.clusterLayer.find(entry.coordinate);
        if (!cell || number == layout.clusterLayer.end() || number->second < 0) continue;
        size_t k = static_cast<size_t>(number->second);
        // A number skipped by the layout leaves an empty cluster in its place, so that the vector
        // index stays equal to the layout's number.
        if (clusters.size() <= k) clusters.resize(k + 1);
        GridCluster& cluster = clusters[k];
        cluster.Coordinates.push_back(entry.coordinate);
        Vec3 at = cell->Position();
        // Depth runs along y here: the nearest row is the lowest.
        if (at.y < cluster.BottomPosition.y) cluster.BottomPosition = at;
        // Relies on cells being in row order, so the first cell met already fixes the lowest y.
        // Two cells at y = 0 and two at y = 1.2 add up to 2.4, and dividing by 4 gives a mean
        // depth offset of 0.6.
        cluster.CenterPosition += Vec3{at.x, at.y - cluster.BottomPosition.y, at.z};
    }
    for (GridCluster& cluster : clusters) {
        if (cluster.Coordinates.empty()) continue;
        cluster.CenterPosition = cluster.CenterPosition / static_cast<float>(cluster.Coordinates.size());
        cluster.BottomPosition = {cluster.CenterPosition.x, cluster.BottomPosition.y,
                                  cluster.CenterPosition.z};
    }
    return clusters;
}

void GridClusterController::LockClusters(const GridLayoutData& layout) {
    if (activeClusterIndex + 1 >= static_cast<int>(Clusters.size())) return;
    GridController& grid = GridController::Instance();
    for (size_t k = static_cast<size_t>(activeClusterIndex) + 1; k < Clusters.size(); ++k)
        for (GridCoord c : Clusters[k].Coordinates) {
            GridCell* cell = grid.GetCell(c);
            if (!cell) continue;
            if (GridItem* item = cell->GetGridItem()) item->GetGameObject().SetActive(false);
            // Also relocks free cells, which RebuildGrid marked as bought; OnGridCellPurchase
            // gives them back when the cluster opens.
            grid.OverridePurchase(c, false);
            grid.ResetItemPlacement(layout, c);
        }
}

std::pair<int, int> GridClusterController::GetNumberOfCellPurchasedForCluster(int index) const {
    if (index < 0 || index >= static_cast<int>(Clusters.size())) return {0, 0};
    const GridController& grid = GridController::Instance();
    int bought = 0, total = 0;
    for (GridCoord c : Clusters[static_cast<size_t>(index)].Coordinates) {
        ++total;
        bought += grid.IsCellPurchased(c);
    }
    return {bought, total};
}

// Recounts the open cluster whichever cell was bought. OverridePurchase raises no event, so one
// purchase opens at most one cluster.
void GridClusterController::OnGridCellPurchase(GridCell*) {
    if (activeClusterIndex >= static_cast<int>(Clusters.size())) return;
    auto [bought, total] = GetNumberOfCellPurchasedForCluster(activeClusterIndex);
    // An empty cluster counts 0 of 0 and passes as complete.
    if (bought < total) return;
    int completed = activeClusterIndex++;
    StoreActiveIndex();
    if (activeClusterIndex >= static_cast<int>(Clusters.size())) return;
    GridController& grid = GridController::Instance();
    const GridCluster& opened = Clusters[static_cast<size_t>(activeClusterIndex)];
    // Free cells open at once; a cell bought before its cluster opened stays bought.
    for (GridCoord c : opened.Coordinates)
        if (GridCell* cell = grid.GetCell(c))
            grid.OverridePurchase(c, grid.IsCellPurchased(c) || cell->Cost() <= 0);
    // A separate loop, because RefreshPurchaseState looks at the flags of cells up to two steps
    // away through IsPurchaseUnlocked; all of the cluster's flags have to be set by then.
    for (GridCoord c : opened.Coordinates) {
        GridCell* cell = grid.GetCell(c);
        if (!cell) continue;
        cell->RefreshPurchaseState();
        if (GridItem* item = cell->GetGridItem(); item && cell->IsPurchased()) {
            item->GetGameObject().SetActive(true);
            item->AnimateSelection();
        }
    }
    onClusterComplete.Raise(completed, activeClusterIndex);
    PlayUnlockAnimation();
}

void GridClusterController::PlayUnlockAnimation() {
    CameraController* camera = CameraController::Instance();
    if (!camera || activeClusterIndex >= static_cast<int>(Clusters.size())) return;
    if (InputSelection* selection = InputSelection::Instance()) {
        selection->Deselect();
        selection->DisableDrag();
    }
    // Input stays off until the last tween completes: 1 second out, 2 of hold and 1 back, about 4
    // in all.
    Utils::SetInputState(false);
    const GridCluster& cluster = Clusters[static_cast<size_t>(activeClusterIndex)];
    Vec3 from = camera->GetTransform().Position();
    Vec3 to{cluster.BottomPosition.x + cluster.CenterPosition.x,
            cluster.BottomPosition.y + cluster.CenterPosition.y, from.z};
    // The same framing of the cluster that Initialise uses, except that the camera keeps its
    // present z.
    Vec3 back{cluster.BottomPosition.x + cameraStartOffset.x, cluster.BottomPosition.y + cameraStartOffset.y,
              from.z};
    Vec3 effectAt = GridController::Raised(cluster.BottomPosition + cluster.CenterPosition, kEffectHeight);
    engine::Ref<engine::GameObject> rig(&camera->GetGameObject());
    engine::Tween::Move(rig, to, kSweepSeconds)
        .SetEase(engine::Ease::InOutQuint)
        .OnComplete([rig, back, effectAt] {
            GridEffects::PlaySound("trumpet");
            GridEffects::SpawnVFX(kUnlockVFX, effectAt);
            engine::Haptics::Heavy();
            engine::Tween::DelayedCall(kHoldSeconds, [rig, back] {
                // The camera may have been destroyed during the hold.
                if (!rig) return;
                engine::Tween::Move(rig, back, kSweepSeconds)
                    .SetEase(engine::Ease::InOutQuint)
                    .OnComplete([] { Utils::SetInputState(true); });
            });
        });
}

void GridClusterController::StoreActiveIndex() {
    Database::Instance().SetData(key, activeClusterIndex, true);
}

} // namespace tf
