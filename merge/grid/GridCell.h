#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Easing.h"
#include "framework/contextui/ContextUIAttacher.h"
#include "framework/data/GridLayoutData.h"
#include "framework/selection/InputSelectable.h"
#include "merge/grid/PlacementAnimationType.h"

#include <array>

namespace tf {

class GridItem;

// One square of the merge grid. A locked cell (not bought) can be selected, carries a lock and, next
// to open ground, the locked-cell panel; a bought one cannot be selected and shows its item.
class GridCell : public InputSelectable {
public:
    static constexpr float kTweenSeconds = 0.3f;
    static constexpr float kTweenLift = 0.1f; // how far an item in flight floats above the cell

    std::array<engine::Ref<engine::GameObject>, 2> Renders; // shown on even and odd x + y
    engine::Ref<engine::GameObject> CellLockInstance;
    engine::Ref<tf::ContextUIAttacher> ContextUIAttacher;
    engine::Ref<engine::GameObject> ActiveRender;

    int X() const { return coordinate.x; }
    int Y() const { return coordinate.y; }
    GridCoord Coordinate() const { return coordinate; }
    int Cost() const { return cost; }
    int ClusterIndex() const { return clusterIndex; }
    bool IsPurchased() const { return isPurchased; }
    GridItem* GetGridItem() const;
    engine::Vec3 Position() const { return GetTransform().Position(); }

    void Init(int x, int y, int cellCost, int cluster);
    void RefreshPurchaseFlag();
    void RefreshPurchaseState();
    void TryAttachContextUI();
    // Whether a bought neighbour is open ground: free, holding a draggable item, or itself next to
    // such a cell.
    bool IsPurchaseUnlocked() const;
    bool IsOccupied() const { return GetGridItem() != nullptr; }
    void ForceFree();
    void SetItem(GridItem& item, PlacementAnimationType animation, engine::Ease ease, float delay);
    void TweenToPosition(GridItem& item, PlacementAnimationType animation, engine::Ease ease, float delay);
    void LinearTween(GridItem& item, engine::Ease ease, float delay);
    void JumpTween(GridItem& item, engine::Ease ease, float delay);
    void AnimatePurchase();

    void Select() override;
    void Deselect() override;
    bool CanSelect() const override { return canSelect && !isPurchased; }

    void Start() override { RefreshPurchaseState(); }
    void OnDestroy() override;

private:
    // Where an item on this cell stands, lifted above it by the given height.
    engine::Vec3 ItemPosition(float lift = 0) const;
    void Landed(GridItem& item, bool jumped);

    GridCoord coordinate;
    int cost = 0;
    int clusterIndex = -1;
    bool isPurchased = true;
    engine::Ref<GridItem> gridItem;
};

} // namespace tf
