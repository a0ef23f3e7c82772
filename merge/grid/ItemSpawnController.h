#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/core/Singleton.h"

#include <map>
#include <string>
#include <vector>

namespace tf {

class GridItem;

// Makes grid items from their records and keeps the living ones by id, in creation order.
class ItemSpawnController : public Singleton<ItemSpawnController> {
public:
    std::map<std::string, std::vector<engine::Ref<GridItem>>> CachedGridItems;
    engine::Event<GridItem*> onItemSpawn;

    // None for an empty id, an id without record, or a record whose template makes no grid item.
    GridItem* SpawnItem(const std::string& id, engine::Vec3 point);
    void AddToCache(GridItem& item);
    void RemoveFromCache(GridItem& item);
};

} // namespace tf
