/*
 * Builds an arena's names from its index: 3 gives the key Arena.3 and the icon icon_arena_3.
 */
#include "game/config/ArenaData.h"

#include "framework/data/DataLoader.h"

namespace tf {

std::string ArenaData::Name() const {
    return DataLoader::Instance().GetLocalized("Arena." + std::to_string(Index));
}

std::string ArenaData::Icon() const {
    return "icon_arena_" + std::to_string(Index);
}

} // namespace tf
