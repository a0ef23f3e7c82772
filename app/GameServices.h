#pragma once

#include "engine/storage/DataFolderLock.h"

#include <optional>

namespace tf::engine {
class Engine;
}

namespace tf::app {

// Hands the framework's services what only the game knows: its languages, its painted icons, the
// material of hit flashes, its sounds, its advert times and the debug console's options.
void InstallGameServices(engine::Engine& engine);

// The file in the data folder whose lock says a game has the folder.
inline constexpr const char* kDataFolderLockName = "tickforge.lock";

// One game per data folder. False after telling the player on stderr that another game has the
// engine's data folder, so that this one quits untouched; otherwise lock holds the lock for the rest
// of the run, or nothing when the folder cannot be used at all (then every save fails, and the player
// is told in the game).
bool LockDataFolder(const engine::Engine& engine, std::optional<engine::DataFolderLock>& lock);

} // namespace tf::app
