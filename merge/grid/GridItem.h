#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/selection/InputSelectable.h"
#include "merge/config/GridItemData.h"

namespace tf {

class GridCell;

// An item standing on a grid cell. It is shown exactly while its cell is bought, and dropped it lands
// on the cell under the pointer (swapping with a movable item there).
class GridItem : public InputSelectable {
public:
    static constexpr float kSelectSeconds = 0.3f;

    engine::Ref<engine::GameObject> Render; // the picture, a sprite
    bool LoadRenderImageFromData = true;
    engine::Vec3 startRenderScale = engine::Vec3::One();
    engine::Event<> onDestroyCallback;

    GridCell* GetGridCell() const;
    const tf::GridItemData& GridItemData() const { return data; }
    const std::string& Id() const { return data.id; }

    virtual void Initialise(const tf::GridItemData& record);
    virtual void AssignTo(GridCell* cell);
    void UpdateVisualsIfCellPurchased(GridCell* cell);
    bool CanSelect() const override;
    virtual void ExecuteDragEnd();
    virtual void ExecuteSelect();
    void AnimateSelection();
    void Flash();

    void OnDestroy() override;

private:
    // Drawn over the other items while it follows the pointer.
    void Lift(bool lifted);

    engine::Ref<GridCell> gridCell;
    tf::GridItemData data;
    int restingOrder = 0;
};

} // namespace tf
