#pragma once

namespace tf::engine {
class Engine;
}

namespace tf::app {

// The merge grid's scene. The game never opens it; `--scene Grid_Scene` and the debug console do.
inline constexpr const char* kGridScene = "Grid_Scene";

// Registers the scene and the merge grid's templates, and makes sure its sheets load with the data.
void RegisterGridScene(engine::Engine& engine);
// What loading the scene does: the camera over the grid, the wallet, the level switch and the grid's
// components, which open the saved level.
void BuildGridScene();

} // namespace tf::app
