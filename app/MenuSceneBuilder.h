#pragma once

#include "engine/core/SceneManager.h"

namespace tf::app {

inline constexpr const char* kMenuScene = "Menu_Scene";
// The button that opens a match, by its object's name.
inline constexpr const char* kBattleButton = "BattleButton";

// The menu: the current arena with its progress, the wallet, the league score and the battle button
// that opens a match.
void RegisterMenuScene(engine::SceneManager& scenes);
void BuildMenuScene();

} // namespace tf::app
