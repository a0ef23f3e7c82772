#pragma once

#include "app/CommandLine.h"
#include "engine/storage/DataFolderLock.h"

#include <optional>

namespace tf::engine {
class Engine;
}

namespace tf::app {

// Every scene the game can open, in build order, with the templates they use.
void RegisterScenes(engine::Engine& engine);

// What every run that plays starts with, the game's and the autoplay bot's: the data folder's lock
// first, then the game's services and every scene, and a match the last run was closed in paid as
// lost. False, after telling the player, when another game has the folder. The lock must be made
// before the engine, so that the engine's last save is written under it.
bool StartGame(engine::Engine& engine, std::optional<engine::DataFolderLock>& lock);

// Sets up the engine for the chosen backend, registers the scenes and runs until quit.
int RunGame(const Options& options);

} // namespace tf::app
