/*
 * Listens to the selection's events and, while something is dragged, checks every frame which
 * bought cell is nearest. Selecting or starting a drag places one cell highlight; a drag also
 * marks the possible partners at once, and the marks of the merge group follow when the target
 * cell changes. The cell highlight is created and destroyed each time, while the two kinds of
 * merge mark are pooled and merely hidden. The cached cell links the steps: it tells Update
 * whether the target moved and gives the cluster search its target.
 */
#include "merge/grid/GridHighlightController.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "framework/selection/InputSelection.h"
#include "merge/grid/GridCell.h"
#include "merge/grid/GridConfig.h"
#include "merge/grid/GridController.h"
#include "merge/grid/GridEffects.h"
#include "merge/grid/ItemSpawnController.h"
#include "merge/grid/MergeController.h"
#include "merge/grid/MergeGridItem.h"

namespace tf {

using engine::GameObject;
using engine::Ref;
using Pool = std::vector<Ref<GameObject>>;

namespace {
void HideAll(Pool& pool) {
    for (const auto& object : pool)
        if (object) object->SetActive(false);
}
} // namespace

void GridHighlightController::AwakeSingleton() {
    InputSelection* selection = InputSelection::Instance();
    if (!selection) return;
    selection->onSelect.Add(this, [this](InputSelectable* s) { OnSelect(s); });
    selection->onDeSelect.Add(this, [this](InputSelectable*) { OnDeselect(); });
    selection->onDragStart.Add(this, [this](InputSelectable* s) { OnDragStart(s); });
    // The end of a drag clears the same three kinds of mark as a deselection, so both share one
    // handler.
    selection->onDragEnd.Add(this, [this](InputSelectable*) { OnDeselect(); });
}

void GridHighlightController::SpawnCellHighlight(GridCell& cell) {
    // The old highlight goes first, so at most one exists; this also empties the cached cell,
    // which stays empty if the template can't be made.
    DestroyCellHighlight();
    GameObject* highlight =
        GridEffects::Instantiate(GridConfig::Instance().CellHighlightPrefab, cell.Position());
    if (!highlight) return;
    CellHighlightInstance = highlight;
    highlight->GetTransform().SetLocalScale(engine::Vec3::One() * kHighlightStartScale);
    // The mark starts at 1.5 times its size and shrinks to 1 in 0.3 seconds; OutBack carries it
    // slightly below 1 before it settles.
    engine::Tween::Scale(highlight, 1.0f, kHighlightSeconds).SetEase(engine::Ease::OutBack);
    CachedHighlightCell = &cell;
}

void GridHighlightController::DestroyCellHighlight() {
    if (CellHighlightInstance) engine::Destroy(CellHighlightInstance.Get());
    CellHighlightInstance.Reset();
    CachedHighlightCell.Reset();
}

// Hides the marks but keeps them in the pool, where the next cluster picks them up again.
void GridHighlightController::DestroyMergeHighlight() {
    HideAll(MergeHighlight);
}

void GridHighlightController::DestroyPotentialMergeHighlight() {
    HideAll(PotentialMergeHighlight);
}

// Takes the first hidden object of the pool and makes a new one only when all are in use, so a
// pool grows to the largest number of marks shown together. The template id matters only for a new
// object, hence each pool must stay with one template.
GameObject* GridHighlightController::GetOrCreateFromPool(Pool& pool, const std::string& templateId) {
    for (const auto& object : pool)
        if (object && !object->ActiveSelf()) {
            object->SetActive(true);
            return object.Get();
        }
    // Made at the origin; Place moves it to its cell.
    GameObject* made = GridEffects::Instantiate(templateId, {});
    if (made) pool.emplace_back(made);
    return made;
}

void GridHighlightController::Place(Pool& pool, const std::string& templateId, engine::Vec3 position) {
    if (GameObject* mark = GetOrCreateFromPool(pool, templateId)) mark->GetTransform().SetPosition(position);
}

void GridHighlightController::OnSelect(InputSelectable* selected) {
    DestroyPotentialMergeHighlight();
    DestroyCellHighlight();
    // An item is marked through the cell it stands on, and an item without a cell gets no mark.
    // Other selectable things only clear the old marks.
    if (auto* item = dynamic_cast<GridItem*>(selected)) {
        if (GridCell* cell = item->GetGridCell()) SpawnCellHighlight(*cell);
    } else if (auto* cell = dynamic_cast<GridCell*>(selected)) {
        SpawnCellHighlight(*cell);
    }
}

void GridHighlightController::OnDeselect() {
    DestroyCellHighlight();
    DestroyMergeHighlight();
    DestroyPotentialMergeHighlight();
}

void GridHighlightController::OnDragStart(InputSelectable* dragged) {
    auto* item = dynamic_cast<GridItem*>(dragged);
    if (!item) return;
    SpawnPotentialMergeHighlight(MergeController::GetMergeGridItem(item));
    if (GridCell* cell =
            GridController::Instance().GetClosestCell(item->GetTransform().Position(), false, true))
        SpawnCellHighlight(*cell);
}

void GridHighlightController::SpawnPotentialMergeHighlight(MergeGridItem* item) {
    DestroyPotentialMergeHighlight();
    if (!item || MergeController::IsMaxLevelMerge(item)) return;
    // Only items with the same id can be candidates, so one cache entry is searched instead of the
    // whole grid.
    auto& cached = ItemSpawnController::Instance().CachedGridItems;
    auto it = cached.find(item->Id());
    if (it == cached.end()) return;
    const std::string& templateId = GridConfig::Instance().CellPotentialMergePrefab;
    for (const auto& other : it->second) {
        GridItem* equal = other.Get();
        // Leaves out emptied references, the dragged item itself and items already being
        // destroyed. With three equal items on bought cells that can merge, dragging one marks the
        // other two.
        if (!equal || equal == item || equal->GetGameObject().IsDestroying() ||
            !MergeController::CanMergePair(item, equal))
            continue;
        // An item on a cell not yet bought is hidden, so its cell gets no mark either.
        if (GridCell* cell = equal->GetGridCell(); cell && cell->IsPurchased())
            Place(PotentialMergeHighlight, templateId, cell->Position());
    }
}

void GridHighlightController::SpawnMergeClusterHighlight() {
    DestroyMergeHighlight();
    InputSelection* selection = InputSelection::Instance();
    auto* dragged = selection ? dynamic_cast<GridItem*>(selection->CurrentDrag()) : nullptr;
    GridCell* target = CachedHighlightCell.Get();
    if (!target) return;
    const std::string& templateId = GridConfig::Instance().CellMergePrefab;
    for (MergeGridItem* member :
         MergeController::GetMergeCluster(MergeController::GetMergeGridItem(dragged), target)) {
        // The dragged item hangs under the pointer, so a mark on it would point at no place of the
        // group.
        if (member == dragged) continue;
        GridCell* cell = member->GetGridCell();
        // A member without a cell is marked where it stands.
        Place(MergeHighlight, templateId, cell ? cell->Position() : member->GetTransform().Position());
    }
}

void GridHighlightController::Update() {
    InputSelection* selection = InputSelection::Instance();
    InputSelectable* dragged = selection ? selection->CurrentDrag() : nullptr;
    if (!dragged) return;
    // Asks for bought cells without requiring a free one, since an occupied cell can be the target
    // of a merge or swap.
    GridCell* closest =
        GridController::Instance().GetClosestCell(dragged->GetTransform().Position(), false, true);
    if (!closest) {
        DestroyCellHighlight();
        return;
    }
    if (!CellHighlightInstance) SpawnCellHighlight(*closest);
    if (closest != CachedHighlightCell.Get()) {
        // The highlight is moved rather than made again, so its shrinking isn't replayed at every
        // cell the drag crosses.
        if (CellHighlightInstance) CellHighlightInstance->GetTransform().SetPosition(closest->Position());
        CachedHighlightCell = closest;
        // Reads the cached cell, so it has to follow the assignment above. Searching on a change
        // of target spares a cluster search in every frame.
        SpawnMergeClusterHighlight();
    }
}

} // namespace tf
