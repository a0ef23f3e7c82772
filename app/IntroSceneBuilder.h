#pragma once

#include "engine/core/SceneManager.h"

#include <string>
#include <vector>

namespace tf::app {

inline constexpr const char* kIntroScene = "Game_Intro";

// The intro story of the first start: one slide per localised "intro_slide_N", from 1 on, then the
// menu.
void RegisterIntroScene(engine::SceneManager& scenes);
void BuildIntroScene();
// The slide keys the localisation has, in order.
std::vector<std::string> IntroSlideKeys();

} // namespace tf::app
