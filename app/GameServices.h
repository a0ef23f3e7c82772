#pragma once

namespace tf::engine {
class Engine;
}

namespace tf::app {

// Hands the framework's services what only the game knows: its languages, its painted icons and the
// material of hit flashes.
void InstallGameServices(engine::Engine& engine);

} // namespace tf::app
