/*
 * Runs one square of the merge grid: its checkerboard look, its lock and price panel while it is
 * locked, and the item standing on it. GridController decides whether the cell is bought; the cell
 * keeps a copy, which RefreshPurchaseFlag fetches and RefreshPurchaseState also turns into lock,
 * panel and selectability. Items arrive through SetItem, which links item and cell at once and
 * then moves the item by a snap or a tween, both tweens ending in Landed. Init has to run first,
 * since it sets the coordinate used for the lookups.
 */
#include "merge/grid/GridCell.h"

#include "engine/core/World.h"
#include "engine/sdk/Haptics.h"
#include "engine/tween/Tween.h"
#include "framework/selection/InputSelection.h"
#include "framework/visuals/ColorOverlayFlasher.h"
#include "framework/visuals/Visibility.h"
#include "merge/grid/GridConfig.h"
#include "merge/grid/GridController.h"
#include "merge/grid/GridEffects.h"
#include "merge/grid/GridItem.h"

#include <cmath>
#include <numbers>

namespace tf {

using engine::Ease;
using engine::Ref;
using engine::Vec3;

namespace {
constexpr float kEffectHeight = 1;
constexpr const char* kUnlockVFX = "cell_unlock_vfx";
constexpr const char* kLandingVFX = "ground_impact_dust";
} // namespace

GridItem* GridCell::GetGridItem() const {
    return gridItem.Get();
}

void GridCell::Init(int x, int y, int cellCost, int cluster) {
    coordinate = {x, y};
    cost = cellCost;
    clusterIndex = cluster;
    bool even = (x + y) % 2 == 0;
    // At (2, 1) the sum 3 is odd, so Renders[1] is shown and Renders[0] is hidden.
    for (size_t i = 0; i < Renders.size(); ++i)
        if (Renders[i]) Renders[i]->SetActive(even == (i == 0));
    ActiveRender = Renders[even ? 0 : 1];
    if (!ContextUIAttacher) ContextUIAttacher = GetComponent<tf::ContextUIAttacher>();
    RefreshPurchaseFlag();
}

void GridCell::RefreshPurchaseFlag() {
    isPurchased = GridController::Instance().IsCellPurchased(coordinate);
}

// The flag is fetched first because CanSelect, and through it TryAttachContextUI, reads it.
// Repeated calls keep one lock: a new one is made only while CellLockInstance is empty.
void GridCell::RefreshPurchaseState() {
    RefreshPurchaseFlag();
    SetSelect(!isPurchased);
    TryAttachContextUI();
    if (!isPurchased) {
        if (!CellLockInstance)
            CellLockInstance =
                GridEffects::Instantiate(GridConfig::Instance().CellLockPrefab, Position(), &GetTransform());
    } else if (CellLockInstance) {
        engine::Destroy(CellLockInstance.Get());
        CellLockInstance.Reset();
        if (ContextUIAttacher) ContextUIAttacher->DeattachContextUI();
    }
}

void GridCell::TryAttachContextUI() {
    if (CanSelect() && ContextUIAttacher && IsPurchaseUnlocked()) ContextUIAttacher->AttachContextUI();
}

// Searches up to two bought cells away from this one. If the bought neighbour at (2, 1) holds an
// item that cannot be dragged, an empty bought cell at (1, 1) still unlocks a cell at (2, 2).
bool GridCell::IsPurchaseUnlocked() const {
    const GridController& grid = GridController::Instance();
    auto open = [](const GridCell& cell) {
        GridItem* item = cell.GetGridItem();
        return !item || item->CanDrag;
    };
    auto bought = grid.GetAdjacentCells(coordinate, false);
    for (GridCell* neighbour : bought) {
        if (open(*neighbour)) return true;
        for (GridCell* next : grid.GetAdjacentCells(neighbour->Coordinate(), false))
            if (open(*next)) return true;
    }
    return false;
}

// Unlinks both sides but leaves the item alive, so the caller has to place it again or destroy it.
void GridCell::ForceFree() {
    GridItem* item = gridItem.Get();
    if (!item) return;
    item->AssignTo(nullptr);
    gridItem.Reset();
}

void GridCell::SetItem(GridItem& item, PlacementAnimationType animation, Ease ease, float delay) {
    ForceFree();
    item.AssignTo(this);
    gridItem = &item;
    TweenToPosition(item, animation, ease, delay);
}

void GridCell::TweenToPosition(GridItem& item, PlacementAnimationType animation, Ease ease, float delay) {
    switch (animation) {
    case PlacementAnimationType::Snap:
        item.GetTransform().SetPosition(ItemPosition());
        break;
    case PlacementAnimationType::Linear:
        LinearTween(item, ease, delay);
        break;
    case PlacementAnimationType::Jump:
        JumpTween(item, ease, delay);
        break;
    }
}

void GridCell::LinearTween(GridItem& item, Ease ease, float delay) {
    item.SetSelect(false);
    // Stops tweens still running on this item, so that two of them do not set its position in
    // turn.
    engine::Tween::KillTarget(&item.GetGameObject());
    item.GetTransform().SetPosition(GridController::Raised(item.GetTransform().Position(), kTweenLift));
    if (ActiveRender) Utils::FlashSprite(ActiveRender.Get());
    // Handles rather than raw pointers are captured, because the cell or the item may be destroyed
    // before the tween completes.
    Ref<GridCell> cell(this);
    Ref<GridItem> moving(&item);
    engine::Tween::Move(&item.GetGameObject(), ItemPosition(kTweenLift), kTweenSeconds)
        .SetDelay(delay)
        .SetEase(ease)
        .OnComplete([cell, moving] {
            if (cell && moving) cell->Landed(*moving, false);
        });
}

void GridCell::JumpTween(GridItem& item, Ease ease, float delay) {
    item.SetSelect(false);
    Vec3 from = item.GetTransform().Position();
    Vec3 to = ItemPosition();
    Ref<GridItem> moving(&item);
    Ref<GridCell> cell(this);
    engine::Tween::Value(0.0f, 1.0f, kTweenSeconds,
                         [moving, from, to](float v) {
                             if (!moving) return;
                             // An ease that overshoots can deliver v above 1; the clamp holds the
                             // straight part of the path at the target. At v = 0.5 the item is
                             // halfway there and the hop is at its full height.
                             float c = std::clamp(v, 0.0f, 1.0f);
                             Vec3 at = GridController::Raised(from + (to - from) * c, kTweenLift);
                             // A hop away from the camera along the rows, peaking at one unit.
                             at.y += std::sin(std::numbers::pi_v<float> * v);
                             moving->GetTransform().SetPosition(at);
                         })
        .SetTarget(&item.GetGameObject())
        .SetDelay(delay)
        .SetEase(ease)
        .OnComplete([cell, moving] {
            if (cell && moving) cell->Landed(*moving, true);
        });
}

void GridCell::Landed(GridItem& item, bool jumped) {
    // Takes away the kTweenLift of the flight; SetSelect(true) then undoes the SetSelect(false)
    // made at take-off.
    item.GetTransform().SetPosition(ItemPosition());
    item.SetSelect(true);
    if (!jumped) return;
    if (ActiveRender) Utils::FlashSprite(ActiveRender.Get());
    if (Utils::IsVisible(Position())) {
        GridEffects::SpawnVFX(kLandingVFX, item.GetTransform().Position());
        GridEffects::PlaySound("pop");
    }
}

void GridCell::AnimatePurchase() {
    // Needs the refreshed flag, so TryPurchaseCell calls RefreshPurchaseState before this.
    if (!isPurchased) return;
    if (ActiveRender) Utils::FlashSprite(ActiveRender.Get());
    if (GridItem* item = GetGridItem()) item->AnimateSelection();
    GridEffects::SpawnVFX(kUnlockVFX, GridController::Raised(Position(), kEffectHeight));
    GridEffects::PlaySound("success");
    GridEffects::PlaySound("coin_earn");
    engine::Haptics::Heavy();
}

void GridCell::Select() {
    InputSelectable::Select();
    if (!CanSelect()) return;
    if (CellLockInstance) Utils::FlashSprite(CellLockInstance.Get());
    // Attached even when IsPurchaseUnlocked is false, unlike in TryAttachContextUI; Deselect takes
    // such a panel away again.
    if (ContextUIAttacher) ContextUIAttacher->AttachContextUI();
}

void GridCell::Deselect() {
    InputSelectable::Deselect();
    // A cell that can be bought keeps its panel.
    if (CanSelect() && (isPurchased || !IsPurchaseUnlocked()) && ContextUIAttacher)
        ContextUIAttacher->DeattachContextUI();
}

void GridCell::OnDestroy() {
    // The pointer is read before ForceFree empties gridItem, or there would be nothing left to
    // destroy.
    GridItem* item = gridItem.Get();
    ForceFree();
    if (item) engine::Destroy(&item->GetGameObject());
}

Vec3 GridCell::ItemPosition(float lift) const {
    return GridController::Raised(Position(), lift);
}

} // namespace tf
