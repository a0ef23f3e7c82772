/*
 * Builds the grid from a layout, finds cells by coordinate or by position, and handles purchases
 * and the dropping of items. RebuildGrid comes first: it fills cells in row order, which Find uses
 * for its index, and purchasedCells, which decides what is bought, while each GridCell holds a
 * copy that has to be refreshed after a change. Items then come from SpawnObjectLayer or
 * OverrideGridData, both going through SpawnItemAtCoordinate. A purchase runs from payment to
 * flag, cell, neighbours and the onCellPurchase event; a dropped item goes through
 * AssignToClosestCell to the cell that will hold it.
 */
#include "merge/grid/GridController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "framework/save/PlayerData.h"
#include "framework/selection/GroundRay.h"
#include "framework/selection/InputSelection.h"
#include "merge/grid/GridConfig.h"
#include "merge/grid/GridEffects.h"
#include "merge/grid/GridItem.h"
#include "merge/grid/ItemSpawnController.h"

#include <array>
#include <limits>

namespace tf {

using engine::Ease;
using engine::Vec3;

namespace {

constexpr float kCellHeight = 0.01f;
// Squared distances closer than this are a tie, which the cell earlier in row order wins: cells one
// step away across and along the rows are not quite equally far in floating point.
constexpr float kTieTolerance = 1e-4f;
constexpr const char* kParentName = "grid_parent";
constexpr std::array kNeighbourOrder{Direction::Right, Direction::Left, Direction::Up, Direction::Down};

GridCoord Step(GridCoord c, Direction direction) {
    switch (direction) {
    case Direction::Up:
        return {c.x, c.y + 1};
    case Direction::Down:
        return {c.x, c.y - 1};
    case Direction::Left:
        return {c.x - 1, c.y};
    case Direction::Right:
        return {c.x + 1, c.y};
    }
    return c;
}

template <class T>
T ValueOr(const std::map<GridCoord, T>& layer, GridCoord c, T fallback) {
    auto it = layer.find(c);
    return it == layer.end() ? fallback : it->second;
}

float GroundDistanceSqr(Vec3 point, Vec3 cell) {
    Vec3 onGround{point.x, point.y, 0};
    return (onGround - cell).SqrLength();
}

// Neighbour draws of their own, so the grid leaves every other random sequence alone.
engine::Random& NeighbourRandom() {
    static engine::Random random;
    return random;
}

} // namespace

Vec3 GridController::Raised(Vec3 point, float heightAbove) {
    return point + GroundRay::kUp * heightAbove;
}

void GridController::RebuildGrid(const GridLayoutData& layout, const std::string& cellTemplate) {
    if (parent) engine::Destroy(parent.Get());
    parent = engine::GameObject::Create(kParentName);
    cells.clear();
    // A second level in the same run starts from its own layout's flags.
    purchasedCells.clear();
    width = layout.GridWidth;
    height = layout.GridHeight;
    float s = GridConfig::Instance().CellSize;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            GridCoord c{x, y};
            GridCell* cell = nullptr;
            if (layout.tileLayer.contains(c)) {
                // Centres the columns on x = 0, while rows start at y = 0. With width 5 and size
                // 1.2 the shift is 3 - 0.6 = 2.4, so column 0 lies at -2.4, column 2 at 0 and
                // column 4 at 2.4.
                Vec3 at{s * x - (s * width * 0.5f - s * 0.5f), s * y, 0};
                engine::GameObject* object =
                    GridEffects::Instantiate(cellTemplate, Raised(at, kCellHeight), &parent->GetTransform());
                if (object) {
                    object->GetTransform().SetLocalScale(Vec3::One() * s);
                    cell = object->GetComponent<GridCell>();
                }
                if (!cell) engine::Log::Error("Grid cell template '{}' made no grid cell", cellTemplate);
            }
            // Holes are stored too, with a null cell: Find computes y * width + x and would hit
            // the wrong entry if one were left out.
            cells.push_back({c, cell});
        }
    for (const CellEntry& entry : cells) {
        GridCell* cell = entry.cell.Get();
        if (!cell) continue;
        int cost = ValueOr(layout.costLayer, entry.coordinate, 0);
        // Written before Init, which reads it back through IsCellPurchased; without an entry a
        // priced cell would pass as bought.
        purchasedCells[entry.coordinate] = cost <= 0;
        cell->Init(entry.coordinate.x, entry.coordinate.y, cost,
                   ValueOr(layout.clusterLayer, entry.coordinate, -1));
    }
}

void GridController::SpawnObjectLayer(const GridLayoutData& layout) {
    // The layer's map runs x outer; the spawn goes row by row.
    for (int y = 0; y < layout.GridHeight; ++y)
        for (int x = 0; x < layout.GridWidth; ++x)
            if (auto it = layout.objectLayer.find({x, y}); it != layout.objectLayer.end())
                SpawnItemAtCoordinate(it->first, it->second);
}

GridItem* GridController::SpawnItemAtCoordinate(GridCoord coordinate, const std::string& id) {
    GridCell* cell = GetCell(coordinate);
    // An occupied cell keeps its item, so a caller wanting another one must free the cell first,
    // as ResetItemPlacement does.
    if (!cell || cell->IsOccupied()) return nullptr;
    GridItem* item = ItemSpawnController::Instance().SpawnItem(id, Vec3{});
    if (item) cell->SetItem(*item, PlacementAnimationType::Snap, Ease::Linear, 0);
    return item;
}

void GridController::RemoveFromGrid(GridItem& item) {
    GridCell* cell = item.GetGridCell();
    // The cell may hold a different item by now, which must not be released in place of this one.
    if (cell && cell->GetGridItem() == &item) cell->ForceFree();
}

const GridController::CellEntry* GridController::Find(GridCoord c) const {
    // The column check matters beyond the size check below: at width 5, (5, 0) would give index 5,
    // which is cell (0, 1).
    if (c.x < 0 || c.y < 0 || c.x >= width || c.y >= height) return nullptr;
    size_t index = static_cast<size_t>(c.y * width + c.x);
    return index < cells.size() ? &cells[index] : nullptr;
}

GridCell* GridController::GetCell(GridCoord coordinate) const {
    const CellEntry* entry = Find(coordinate);
    return entry ? entry->cell.Get() : nullptr;
}

GridCell* GridController::GetCell(GridCoord coordinate, Direction direction) const {
    return GetCell(Step(coordinate, direction));
}

std::vector<GridCell*> GridController::GetAdjacentCells(GridCoord coordinate, bool ignorePurchase,
                                                        const CellFilter& filter) const {
    std::vector<GridCell*> found;
    // A random start varies which neighbour comes first, while the cyclic order stays: a start of
    // 2 gives Up, Down, Right, Left.
    int start = NeighbourRandom().Range(0, static_cast<int>(kNeighbourOrder.size()));
    for (size_t i = 0; i < kNeighbourOrder.size(); ++i) {
        Direction direction = kNeighbourOrder[(static_cast<size_t>(start) + i) % kNeighbourOrder.size()];
        GridCell* cell = GetCell(coordinate, direction);
        if (!cell || (!ignorePurchase && !cell->IsPurchased()) || (filter && !filter(*cell))) continue;
        found.push_back(cell);
    }
    return found;
}

GridCell* GridController::GetClosestCell(Vec3 point, bool free, bool purchased, int clusterIndex) const {
    GridCell* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const CellEntry& entry : cells) {
        GridCell* cell = entry.cell.Get();
        if (!cell || (free && cell->IsOccupied()) || (purchased && !cell->IsPurchased()) ||
            (clusterIndex != -1 && cell->ClusterIndex() != clusterIndex))
            continue;
        float distance = GroundDistanceSqr(point, cell->Position());
        if (distance < best - kTieTolerance) {
            best = distance;
            closest = cell;
        }
    }
    return closest;
}

GridCell* GridController::GetCellAtInputPosition() const {
    auto point = GroundRay::PointerGroundPoint();
    if (!point) return nullptr;
    float s = GridConfig::Instance().CellSize;
    // The limit is the squared half diagonal of a cell: at size 1.2 it is 0.72, a radius of about
    // 0.85, which reaches the corners. Neighbouring circles overlap, and there the cell earlier in
    // row order is returned.
    for (const CellEntry& entry : cells)
        if (GridCell* cell = entry.cell.Get();
            cell && GroundDistanceSqr(*point, cell->Position()) < s * s * 0.5f)
            return cell;
    return nullptr;
}

bool GridController::HasSpace(int clusterIndex) const {
    for (const CellEntry& entry : cells)
        if (GridCell* cell = entry.cell.Get(); cell && !cell->IsOccupied() && cell->IsPurchased() &&
                                               (clusterIndex == -1 || cell->ClusterIndex() == clusterIndex))
            return true;
    return false;
}

bool GridController::IsCellPurchased(GridCoord coordinate) const {
    auto it = purchasedCells.find(coordinate);
    // A coordinate without an entry, such as a hole, counts as bought.
    return it == purchasedCells.end() || it->second;
}

bool GridController::CanPurchaseCell(GridCoord coordinate) const {
    GridCell* cell = GetCell(coordinate);
    if (!cell) return false;
    return cell->Cost() <= 0 || PlayerData::HasSC(cell->Cost());
}

void GridController::TryPurchaseCell(GridCoord coordinate) {
    if (!CanPurchaseCell(coordinate)) return;
    GridCell* cell = GetCell(coordinate);
    // Payment comes before any change, so a failed SpendSC leaves the cell locked. Free cells skip
    // it.
    if (cell->Cost() > 0 && !PlayerData::SpendSC(cell->Cost())) return;
    RegisterPurchase(coordinate);
    cell->RefreshPurchaseState();
    if (InputSelection* selection = InputSelection::Instance()) selection->Deselect();
    // The locked neighbours need this too, hence the true: the new cell may give them open ground
    // and with it their panel.
    for (GridCell* neighbour : GetAdjacentCells(coordinate, true))
        neighbour->RefreshPurchaseState();
    // Raised after the flag is registered, because GridClusterController counts bought cells in
    // its handler.
    onCellPurchase.Raise(cell);
    cell->AnimatePurchase();
}

void GridController::RegisterPurchase(GridCoord coordinate) {
    purchasedCells[coordinate] = true;
}

// Updates the map and the cell's copy but not the lock or panel; those follow when
// RefreshPurchaseState runs.
void GridController::OverridePurchase(GridCoord coordinate, bool purchase) {
    purchasedCells[coordinate] = purchase;
    if (GridCell* cell = GetCell(coordinate)) cell->RefreshPurchaseFlag();
}

void GridController::ResetItemPlacement(const GridLayoutData& layout, GridCoord coordinate) {
    auto it = layout.objectLayer.find(coordinate);
    GridCell* cell = GetCell(coordinate);
    if (it == layout.objectLayer.end() || !cell) return;
    GridItem* current = cell->GetGridItem();
    if (current && current->Id() == it->second) return;
    if (current) {
        cell->ForceFree();
        engine::Destroy(&current->GetGameObject());
    }
    SpawnItemAtCoordinate(coordinate, it->second);
}

// Takes the bought cell under the pointer or else the one nearest the item. With swap, a draggable
// occupant gives way and moves to the closest free cell, not necessarily the one the item came
// from: an item from (0, 0) dropped on (3, 0) can send the occupant to a free (2, 0).
void GridController::AssignToClosestCell(GridItem& item, bool checkInputPosition, bool swap) {
    GridCell* target = checkInputPosition ? GetCellAtInputPosition() : nullptr;
    if (!target || !target->IsPurchased())
        target = GetClosestCell(item.GetTransform().Position(), false, true);
    GridItem* homeless = &item;
    Vec3 from = item.GetTransform().Position();
    if (swap && target) {
        if (target->GetGridItem() == &item && item.GetGridCell() == target) {
            target->LinearTween(item, Ease::OutBack, 0);
            return;
        }
        // Releasing the old cell first makes it a candidate for the displaced item.
        RemoveFromGrid(item);
        if (!target->IsOccupied()) {
            target->SetItem(item, PlacementAnimationType::Linear, Ease::OutBack, 0);
            return;
        }
        GridItem* displaced = target->GetGridItem();
        if (displaced->CanDrag) {
            RemoveFromGrid(*displaced);
            target->SetItem(item, PlacementAnimationType::Linear, Ease::OutBack, 0);
            homeless = displaced;
            from = displaced->GetTransform().Position();
        } else {
            // The occupant cannot be dragged and stays; the item looks for a free cell starting
            // from here.
            from = target->Position();
        }
    } else {
        RemoveFromGrid(item);
        // An empty target is itself the closest free cell to its own position, so the item lands
        // there; an occupied one sends it to the closest free one.
        if (target) from = target->Position();
    }
    AssignToClosestEmptyCell(*homeless, from, PlacementAnimationType::Linear, Ease::OutBack, 0);
}

void GridController::AssignToClosestEmptyCell(GridItem& item, Vec3 point, PlacementAnimationType animation,
                                              Ease ease, float delay) {
    // With no free bought cell nothing is placed.
    if (GridCell* cell = GetClosestCell(point, true, true)) cell->SetItem(item, animation, ease, delay);
}

std::vector<CellData> GridController::GetGridState() const {
    std::vector<CellData> state;
    for (const CellEntry& entry : cells)
        if (GridCell* cell = entry.cell.Get()) {
            GridItem* item = cell->GetGridItem();
            state.push_back({entry.coordinate, item ? item->Id() : std::string(), cell->IsPurchased()});
        }
    return state;
}

// The flag is set for each entry, but an item is spawned only on a cell that is still empty.
void GridController::OverrideGridData(const std::vector<CellData>& state) {
    for (const CellData& data : state) {
        OverridePurchase(data.coord, data.isCellPurchased);
        SpawnItemAtCoordinate(data.coord, data.itemId);
    }
}

} // namespace tf
