/*
 * Hands out and recycles the slots behind handles, reusing the most recently freed index before
 * growing the table.
 */
#include "engine/core/Handle.h"

namespace tf::engine {

std::vector<uint32_t>& HandleTable::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

HandleTable::Id HandleTable::Allocate(Object* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void HandleTable::Release(Id id) {
    auto& slots = Slots();
    // A stale id no longer matches, so releasing one twice cannot queue its slot twice.
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].object = nullptr;
    // From here {5, 1} resolves to nothing; the next holder of slot 5 gets {5, 2}.
    slots[id.index].generation++;
    FreeList().push_back(id.index);
}

} // namespace tf::engine
