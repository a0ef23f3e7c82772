#pragma once

#include "engine/storage/DataFolderLock.h"

#include <optional>

namespace tf::engine {
class Engine;
}

namespace tf::app {

// Hands the framework's services what only the game knows: its languages, its painted icons and the
// material of hit flashes.
void InstallGameServices(engine::Engine& engine);

// One game per data folder: the lock of the engine's data folder for the rest of the run, or empty
// after telling the player on stderr that another game has it, so that this one quits untouched.
std::optional<engine::DataFolderLock> LockDataFolder(const engine::Engine& engine);

} // namespace tf::app
