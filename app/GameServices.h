#pragma once

namespace tf::engine {
class Engine;
}

namespace tf::app {

// Hands the framework's services what only the game knows: its languages, its painted icons, the
// material of hit flashes and its sounds.
void InstallGameServices(engine::Engine& engine);

} // namespace tf::app
