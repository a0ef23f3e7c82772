#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/core/SceneSingleton.h"

#include <string>
#include <vector>

namespace tf {

class GridCell;
class InputSelectable;
class MergeGridItem;

// Marks on the grid that follow the selection: the selected or targeted cell, while dragging the
// cells of equal items the dragged one could merge with, and the group a drop on the targeted cell
// would gather.
class GridHighlightController : public SceneSingleton<GridHighlightController> {
public:
    static constexpr float kHighlightStartScale = 1.5f;
    static constexpr float kHighlightSeconds = 0.3f;

    engine::Ref<engine::GameObject> CellHighlightInstance;
    engine::Ref<GridCell> CachedHighlightCell;
    std::vector<engine::Ref<engine::GameObject>> MergeHighlight;
    std::vector<engine::Ref<engine::GameObject>> PotentialMergeHighlight;

    void SpawnCellHighlight(GridCell& cell);
    void SpawnPotentialMergeHighlight(MergeGridItem* item);
    void SpawnMergeClusterHighlight();
    void DestroyCellHighlight();
    void DestroyMergeHighlight();
    void DestroyPotentialMergeHighlight();
    engine::GameObject* GetOrCreateFromPool(std::vector<engine::Ref<engine::GameObject>>& pool,
                                            const std::string& templateId);

    void Update() override;

protected:
    void AwakeSingleton() override;

private:
    void OnSelect(InputSelectable* selected);
    void OnDeselect();
    void OnDragStart(InputSelectable* dragged);
    void Place(std::vector<engine::Ref<engine::GameObject>>& pool, const std::string& templateId,
               engine::Vec3 position);
};

} // namespace tf
