/*
 * Turns an item id into a live grid item: the id's record names a template, the template's object
 * must carry a GridItem, and that item takes the record before onItemSpawn announces it. Spawning
 * leaves CachedGridItems alone; AddToCache files an item under its id, and RemoveFromCache takes
 * it out again and off the grid as well.
 */
#include "merge/grid/ItemSpawnController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "merge/config/MergeData.h"
#include "merge/grid/GridController.h"
#include "merge/grid/GridEffects.h"
#include "merge/grid/GridItem.h"

#include <algorithm>

namespace tf {

GridItem* ItemSpawnController::SpawnItem(const std::string& id, engine::Vec3 point) {
    if (id.empty()) return nullptr;
    const tf::GridItemData* record = MergeData::Get().GetGridItemData(id);
    if (!record) {
        engine::Log::Error("No grid item '{}'", id);
        return nullptr;
    }
    engine::GameObject* object = GridEffects::Instantiate(record->prefabId, point);
    if (!object) return nullptr;
    auto* item = object->GetComponent<GridItem>();
    if (!item) {
        engine::Log::Error("Template '{}' of grid item '{}' makes no grid item", record->prefabId, id);
        engine::Destroy(object);
        return nullptr;
    }
    // Comes before the event, so listeners get an item that already has its record.
    item->Initialise(*record);
    onItemSpawn.Raise(item);
    return item;
}

void ItemSpawnController::AddToCache(GridItem& item) {
    CachedGridItems[item.Id()].emplace_back(&item);
}

void ItemSpawnController::RemoveFromCache(GridItem& item) {
    if (auto it = CachedGridItems.find(item.Id()); it != CachedGridItems.end())
        std::erase_if(it->second, [&item](const engine::Ref<GridItem>& cached) {
            // Empty handles under the same id are swept out along with the item.
            return !cached || cached.Get() == &item;
        });
    GridController::Instance().RemoveFromGrid(item);
}

} // namespace tf
