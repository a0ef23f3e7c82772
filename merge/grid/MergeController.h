#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/core/Singleton.h"

#include <map>
#include <string_view>
#include <vector>

namespace tf {

class GridCell;
class GridItem;
class MergeGridItem;

// The merge rules: which items merge, the group a drop gathers (equal items connected through the
// grid's four neighbours), and the merge itself, where each pair of the group becomes one item of the
// next kind of the chain on the free cells nearest the drop.
class MergeController : public Singleton<MergeController> {
public:
    enum class MergeSize { Small = 0, Medium = 1, Large = 2 };

    static constexpr float kGatherSeconds = 0.3f;
    static constexpr float kPairStagger = 0.02f;

    static MergeGridItem* GetMergeGridItem(GridItem* item);
    static bool CanMergeGridItem(const GridItem& item);
    static bool CanMergeGridItem(std::string_view id);
    static bool IsMaxLevelMerge(const GridItem* item);
    static bool CanMergePair(const GridItem* a, const GridItem* b);
    static bool CanMergeOnCell(const GridItem* item, const GridCell* cell);
    static std::vector<MergeGridItem*> GetMergeCluster(GridItem* origin, GridCell* cell,
                                                       std::vector<const GridCell*>* visited = nullptr);
    void ExecuteMergeOnGrid(const std::vector<MergeGridItem*>& group, GridCell& origin);
    static MergeGridItem* MergePair(MergeGridItem& a, MergeGridItem& b);
    static void MergeFX(engine::Vec3 point, int count);
    static MergeSize GetMergeSize(int count);

private:
    struct PendingMerge {
        std::vector<engine::Ref<MergeGridItem>> group;
        engine::Ref<GridCell> origin;
    };
    // The group lands once it has flown together.
    void ResolveMerge(int id);

    std::map<int, PendingMerge> pending;
    int nextId = 0;
};

} // namespace tf
