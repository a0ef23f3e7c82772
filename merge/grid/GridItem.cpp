/*
 * Ties an item to its data, its cell and the selection's events. Initialise stores the record,
 * registers the item with the spawn cache and connects the handlers; AssignTo then links it to a
 * cell and sets its visibility. Selecting plays a small animation, and a drag raises the picture
 * until the drop is handed to the grid controller.
 */
#include "merge/grid/GridItem.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/visuals/ColorOverlayFlasher.h"
#include "framework/visuals/Icons.h"
#include "merge/grid/GridCell.h"
#include "merge/grid/GridController.h"
#include "merge/grid/ItemSpawnController.h"

namespace tf {

namespace {
// Above the resting items and the highlights while dragged.
constexpr int kLiftedOrder = 40;
} // namespace

GridCell* GridItem::GetGridCell() const {
    return gridCell.Get();
}

void GridItem::Initialise(const tf::GridItemData& record) {
    data = record;
    // The resting scale is taken before any animation, as AnimateSelection shrinks from it and
    // returns to it.
    if (Render) startRenderScale = Render->GetTransform().LocalScale();
    onSelect.Add(this, [this] { ExecuteSelect(); });
    onDragStart.Add(this, [this] { Lift(true); });
    onDragEnd.Add(this, [this] {
        Lift(false);
        ExecuteDragEnd();
    });
    // The record is stored by now, which matters because the cache is searched by item id.
    ItemSpawnController::Instance().AddToCache(*this);
    GridController::Instance().onCellPurchase.Add(
        this, [this](GridCell* cell) { UpdateVisualsIfCellPurchased(cell); });
    if (auto* sprite = Render ? Render->GetComponent<engine::SpriteRenderer>() : nullptr) {
        restingOrder = sprite->sortingOrder;
        if (LoadRenderImageFromData) sprite->sprite = Utils::GetIcon(data.icon);
    }
}

void GridItem::OnDestroy() {
    // Listeners are told before the item is taken out of the cache.
    onDestroyCallback.Raise();
    ItemSpawnController::Instance().RemoveFromCache(*this);
}

void GridItem::AssignTo(GridCell* cell) {
    gridCell = cell;
    // Losing the cell leaves the visibility as it was.
    if (cell) GetGameObject().SetActive(cell->IsPurchased());
}

void GridItem::UpdateVisualsIfCellPurchased(GridCell* cell) {
    // Only wakes a hidden item, and only for its own cell.
    if (!GetGameObject().ActiveSelf() && cell && cell == gridCell.Get())
        GetGameObject().SetActive(cell->IsPurchased());
}

bool GridItem::CanSelect() const {
    return canSelect && gridCell && GetGameObject().ActiveSelf();
}

void GridItem::ExecuteDragEnd() {
    GridController::Instance().AssignToClosestCell(*this, true, true);
}

void GridItem::ExecuteSelect() {
    AnimateSelection();
}

void GridItem::AnimateSelection() {
    if (!Render) return;
    Flash();
    // Starts from the resting scale, not the current one, so quick repeated selections can't
    // shrink the picture further: a scale of 2 drops to 1 and grows back to 2.
    Render->GetTransform().SetLocalScale(startRenderScale * 0.5f);
    engine::Tween::KillTarget(Render);
    engine::Tween::Scale(Render, startRenderScale, kSelectSeconds).SetEase(engine::Ease::OutBack);
}

void GridItem::Flash() {
    if (Render) Utils::FlashSprite(Render.Get());
}

void GridItem::Lift(bool lifted) {
    if (!Render) return;
    if (auto* sprite = Render->GetComponent<engine::SpriteRenderer>())
        sprite->sortingOrder = lifted ? kLiftedOrder : restingOrder;
}

} // namespace tf
