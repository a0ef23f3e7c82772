#pragma once

#include "engine/core/SceneManager.h"

namespace tf::app {

// The first scene of every run: the boot loader on a plain background. Register it first, and the
// scene a first run goes on to right after it.
inline constexpr const char* kBootScene = "Boot_Scene";

void RegisterBootScene(engine::SceneManager& scenes);
void BuildBootScene();
// The camera and the background that the scenes around the match stand on.
void BuildBackdrop();

} // namespace tf::app
