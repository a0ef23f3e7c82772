/*
 * Decides which grid items merge and carries a merge out in two stages. The static checks compare
 * ids and look for a mergeResult in the record, and GetMergeCluster floods out from the drop cell
 * with their help. ExecuteMergeOnGrid sends the group towards that cell and parks it in pending
 * under a new id, which a delayed call hands to ResolveMerge. There the items are taken two at a
 * time: MergePair replaces a matching pair with one new item, and an item without a partner goes
 * back to its own cell.
 */
#include "merge/grid/MergeController.h"

#include "engine/core/World.h"
#include "engine/sdk/Haptics.h"
#include "engine/tween/Tween.h"
#include "merge/config/MergeData.h"
#include "merge/grid/GridConfig.h"
#include "merge/grid/GridController.h"
#include "merge/grid/GridEffects.h"
#include "merge/grid/ItemSpawnController.h"
#include "merge/grid/MergeGridItem.h"

#include <algorithm>
#include <array>

namespace tf {

using engine::Ease;
using engine::Vec3;

namespace {
constexpr int kMediumMerge = 5; // from this many the results hop into place
constexpr int kLargeMerge = 15;
constexpr float kMaxPairDelay = 1;
constexpr float kEffectHeight = 1;
constexpr std::array kFloodOrder{Direction::Right, Direction::Left, Direction::Up, Direction::Down};
} // namespace

MergeGridItem* MergeController::GetMergeGridItem(GridItem* item) {
    return dynamic_cast<MergeGridItem*>(item);
}

bool MergeController::CanMergeGridItem(std::string_view id) {
    const GridItemData* record = MergeData::Get().GetGridItemData(id);
    return record && !record->mergeResult.empty();
}

bool MergeController::CanMergeGridItem(const GridItem& item) {
    return CanMergeGridItem(item.Id());
}

// Also true for null and for an item that is no MergeGridItem: the failed cast ends the test
// before item is dereferenced.
bool MergeController::IsMaxLevelMerge(const GridItem* item) {
    return !dynamic_cast<const MergeGridItem*>(item) || !CanMergeGridItem(*item);
}

// Looking up a alone is enough, since b must have the same id. An item pairs with itself here,
// which lets GetMergeCluster start from the cell origin already sits on.
bool MergeController::CanMergePair(const GridItem* a, const GridItem* b) {
    return dynamic_cast<const MergeGridItem*>(a) && dynamic_cast<const MergeGridItem*>(b) &&
           !IsMaxLevelMerge(a) && a->Id() == b->Id();
}

bool MergeController::CanMergeOnCell(const GridItem* item, const GridCell* cell) {
    if (!cell || !cell->IsPurchased() || !cell->IsOccupied()) return false;
    const GridItem* there = cell->GetGridItem();
    // An item dropped back on its own cell must not merge with itself, so identity is tested here.
    // A null item counts as max level and stops the test before its id is read.
    return !IsMaxLevelMerge(item) && dynamic_cast<const MergeGridItem*>(there) && there != item &&
           there->Id() == item->Id();
}

// The order of the group matters, because ResolveMerge pairs by position: first the dragged item,
// then the one on the cell, then the neighbours depth first. With three items, the first two merge
// and the third goes back.
std::vector<MergeGridItem*> MergeController::GetMergeCluster(GridItem* origin, GridCell* cell,
                                                             std::vector<const GridCell*>* visited) {
    std::vector<MergeGridItem*> group;
    auto add = [&group](MergeGridItem* item) {
        if (item && std::find(group.begin(), group.end(), item) == group.end()) group.push_back(item);
    };
    MergeGridItem* merging = GetMergeGridItem(origin);
    if (!cell) return group;
    // The dragged item is not on this cell, so the flood would not find it. Each recursive call
    // offers it again, and add drops the duplicate.
    if (merging && merging->GetGridCell() != cell && cell->IsPurchased()) add(merging);
    std::vector<const GridCell*> own;
    if (!visited) visited = &own;
    if (std::find(visited->begin(), visited->end(), cell) != visited->end()) return group;
    // Marked before the item is compared, so a cell that does not match is not examined again and
    // the recursion ends.
    visited->push_back(cell);
    GridItem* there = cell->GetGridItem();
    if (!there || !CanMergePair(origin, there)) return group;
    add(GetMergeGridItem(there));
    const GridController& grid = GridController::Instance();
    for (Direction direction : kFloodOrder) {
        GridCell* next = grid.GetCell(cell->Coordinate(), direction);
        // The cell that still holds origin is skipped, so equal items connected only through it
        // stay out of the group.
        if (!next || !next->IsPurchased() || !next->IsOccupied() || next->GetGridItem() == origin) continue;
        for (MergeGridItem* item : GetMergeCluster(origin, next, visited))
            add(item);
    }
    return group;
}

void MergeController::ExecuteMergeOnGrid(const std::vector<MergeGridItem*>& group, GridCell& origin) {
    // The group is kept as handles because items or the cell may be gone by the time the delay
    // ends.
    PendingMerge merge{{}, &origin};
    for (MergeGridItem* item : group) {
        item->Flash();
        origin.LinearTween(*item, Ease::InBack, 0);
        merge.group.emplace_back(item);
    }
    int id = nextId++;
    pending.emplace(id, std::move(merge));
    // The callback carries only the id and asks Exists first, so it does nothing if the controller
    // has gone in the meantime.
    engine::Tween::DelayedCall(kGatherSeconds, [id] {
        if (Exists()) Instance().ResolveMerge(id);
    });
}

void MergeController::ResolveMerge(int id) {
    auto it = pending.find(id);
    if (it == pending.end()) return;
    // Taken out of pending before any pair merges, so the same id cannot resolve twice.
    PendingMerge merge = std::move(it->second);
    pending.erase(it);
    GridCell* origin = merge.origin.Get();
    if (!origin || merge.group.empty()) return;
    int n = static_cast<int>(merge.group.size());
    auto animation = n < kMediumMerge ? PlacementAnimationType::Linear : PlacementAnimationType::Jump;
    Vec3 at = origin->Position();
    auto goBack = [animation](MergeGridItem* item, float delay) {
        if (item && item->GetGridCell())
            item->GetGridCell()->TweenToPosition(*item, animation, Ease::Linear, delay);
    };
    for (size_t i = 0; i < merge.group.size(); i += 2) {
        // i counts items, not pairs, so successive pairs start 0.04 s apart: 0, 0.04, 0.08. The
        // cap of 1 s is reached at i = 50.
        float delay = std::min(kPairStagger * static_cast<float>(i), kMaxPairDelay);
        MergeGridItem* first = merge.group[i].Get();
        MergeGridItem* second = i + 1 < merge.group.size() ? merge.group[i + 1].Get() : nullptr;
        if (first && second && CanMergePair(first, second)) {
            if (MergeGridItem* result = MergePair(*first, *second)) {
                GridController::Instance().AssignToClosestEmptyCell(*result, at, animation, Ease::Linear,
                                                                    delay);
                // One effect for the whole merge, sized by the full group and tied to the first
                // pair.
                if (i == 0) MergeFX(at, n);
            }
            continue;
        }
        goBack(first, 0);
        goBack(second, delay);
    }
}

MergeGridItem* MergeController::MergePair(MergeGridItem& a, MergeGridItem& b) {
    if (!CanMergePair(&a, &b)) return nullptr;
    // Id and position are read from a before it is destroyed.
    std::string id = a.GridItemData().mergeResult;
    Vec3 at = a.GetTransform().Position();
    GridController& grid = GridController::Instance();
    engine::Destroy(&a.GetGameObject());
    engine::Destroy(&b.GetGameObject());
    grid.RemoveFromGrid(a);
    grid.RemoveFromGrid(b);
    // Asked after both parents have left the grid, so the answer is about the grid without them.
    if (!grid.HasSpace()) return nullptr;
    GridItem* spawned = ItemSpawnController::Instance().SpawnItem(id, at);
    if (!spawned) return nullptr;
    auto* result = GetMergeGridItem(spawned);
    if (!result) {
        engine::Destroy(&spawned->GetGameObject());
        return nullptr;
    }
    result->AnimateSelection();
    return result;
}

void MergeController::MergeFX(Vec3 point, int count) {
    if (count < kMediumMerge) {
        GridEffects::PlaySound("small_merge_sfx");
        return;
    }
    engine::Haptics::Pulse(count >= kLargeMerge ? engine::HapticImpulse::Heavy
                                                : engine::HapticImpulse::Medium);
    if (engine::GameObject* effect = GridEffects::SpawnVFX(GridConfig::Instance().MergeVFX,
                                                           GridController::Raised(point, kEffectHeight)))
        effect->GetTransform().SetLocalScale(Vec3::One() * std::min(0.05f * static_cast<float>(count), 1.0f));
    GridEffects::PlaySound("success");
}

// The bounds belong to the larger size: 4 is Small, 5 to 14 are Medium, 15 is Large.
MergeController::MergeSize MergeController::GetMergeSize(int count) {
    if (count >= kLargeMerge) return MergeSize::Large;
    if (count >= kMediumMerge) return MergeSize::Medium;
    return MergeSize::Small;
}

} // namespace tf
