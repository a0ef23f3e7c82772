#pragma once

#include "app/CommandLine.h"

namespace tf::engine {
class Engine;
}

namespace tf::app {

// Every scene the game can open, in build order, with the templates they use.
void RegisterScenes(engine::Engine& engine);

// Sets up the engine for the chosen backend, registers the scenes and runs until quit.
int RunGame(const Options& options);

} // namespace tf::app
