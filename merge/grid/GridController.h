#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Easing.h"
#include "framework/core/Singleton.h"
#include "framework/data/GridLayoutData.h"
#include "merge/grid/CellData.h"
#include "merge/grid/Direction.h"
#include "merge/grid/GridCell.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tf {

class GridItem;

// The merge grid of the loaded level: its cells laid out on the ground from the level's layout (the
// columns centred on x = 0, the rows running away from the camera along y), which of them are
// bought, and where items stand and land. Lives for the process; the cells live with their scene.
class GridController : public Singleton<GridController> {
public:
    using CellFilter = std::function<bool(const GridCell&)>;

    struct CellEntry {
        GridCoord coordinate;
        engine::Ref<GridCell> cell; // empty where the tile layer has no tile
    };

    engine::Event<GridCell*> onCellPurchase;
    std::vector<CellEntry> cells; // every coordinate of the layout, y outer, x inner
    std::map<GridCoord, bool> purchasedCells;
    engine::Ref<engine::GameObject> parent;

    // Builds the cells anew and replaces the bought flags with the layout's: a cell is bought when
    // it costs nothing.
    void RebuildGrid(const GridLayoutData& layout, const std::string& cellTemplate);
    void SpawnObjectLayer(const GridLayoutData& layout);
    GridItem* SpawnItemAtCoordinate(GridCoord coordinate, const std::string& id);
    void RemoveFromGrid(GridItem& item);

    GridCell* GetCell(GridCoord coordinate) const;
    GridCell* GetCell(GridCoord coordinate, Direction direction) const;
    // The neighbours, starting at a random direction of Right, Left, Up, Down and wrapping around.
    std::vector<GridCell*> GetAdjacentCells(GridCoord coordinate, bool ignorePurchase,
                                            const CellFilter& filter = nullptr) const;
    // The nearest cell to the point over the ground (its height ignored); the earlier in row order
    // on a tie. clusterIndex -1 takes any cluster.
    GridCell* GetClosestCell(engine::Vec3 point, bool free, bool purchased, int clusterIndex = -1) const;
    GridCell* GetCellAtInputPosition() const;
    bool HasSpace(int clusterIndex = -1) const;

    bool IsCellPurchased(GridCoord coordinate) const;
    bool CanPurchaseCell(GridCoord coordinate) const;
    void TryPurchaseCell(GridCoord coordinate);
    void RegisterPurchase(GridCoord coordinate);
    void OverridePurchase(GridCoord coordinate, bool purchase);
    void ResetItemPlacement(const GridLayoutData& layout, GridCoord coordinate);

    // Where a dropped item lands: on the cell under the pointer or the closest bought one, swapping
    // with a draggable item there; else on the closest free bought cell; else nowhere.
    void AssignToClosestCell(GridItem& item, bool checkInputPosition, bool swap);
    void AssignToClosestEmptyCell(GridItem& item, engine::Vec3 point, PlacementAnimationType animation,
                                  engine::Ease ease, float delay);

    std::vector<CellData> GetGridState() const;
    void OverrideGridData(const std::vector<CellData>& state);

    // A point of the ground raised by a height towards the camera.
    static engine::Vec3 Raised(engine::Vec3 point, float height);

private:
    const CellEntry* Find(GridCoord coordinate) const;

    int width = 0, height = 0;
};

} // namespace tf
