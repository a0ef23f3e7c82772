/*
 * Hands out object ids and tracks those in use, per running engine. Awake claims a number in the
 * shared set, OnDestroy gives it back and SetID swaps it; before Awake, SetID only stores the
 * number.
 */
#include "framework/core/UniqueID.h"

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <unordered_set>

namespace tf {

namespace {
// The ids of the running engine's objects, and its own generator, so making objects does not shift
// the game's random draws.
struct IDs {
    std::unordered_set<uint32_t> used;
    engine::Random generator;
};

std::unordered_set<uint32_t>& UsedIDs() {
    return engine::Context::Current().Owned<IDs>().used;
}
engine::Random& Generator() {
    return engine::Context::Current().Owned<IDs>().generator;
}
} // namespace

uint32_t UniqueID::DrawFreeID() {
    auto& random = Generator();
    uint32_t id = 0;
    // Zero stands for no id, so it is redrawn like a taken one. The first draw fills the upper 30
    // bits, the second the lower two: 5 and 3 give 23.
    while (id == 0 || UsedIDs().contains(id))
        id = (static_cast<uint32_t>(random.Range(0, 1 << 30)) << 2) |
             static_cast<uint32_t>(random.Range(0, 4));
    return id;
}

void UniqueID::Awake() {
    if (_id != 0 && UsedIDs().contains(_id)) {
        engine::Log::Warning("UniqueID {} of {} is already taken; drawing a new one", _id,
                             GetGameObject().Name());
        _id = 0;
    }
    if (_id == 0) _id = DrawFreeID();
    UsedIDs().insert(_id);
    registered = true;
}

void UniqueID::OnDestroy() {
    // An object that never registered may carry a number another one holds, and must not release
    // it.
    if (registered) UsedIDs().erase(_id);
    registered = false;
}

void UniqueID::SetID(uint32_t id) {
    if (registered) {
        UsedIDs().erase(_id);
        UsedIDs().insert(id);
    }
    _id = id;
}

} // namespace tf
