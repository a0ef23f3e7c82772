#pragma once

#include "engine/core/SceneManager.h"

namespace tf::app {

inline constexpr const char* kDemoScene = "Art_Demo";

// A still life of the match's pieces: both boards of tiles with turning gears, the walls (one of them
// broken), units of both sides with their projectiles, icons and labels. For looking at the art.
void RegisterDemoScene(engine::SceneManager& scenes);

} // namespace tf::app
