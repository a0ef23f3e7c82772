#pragma once

#include "app/MenuLayouts.h"
#include "engine/runtime/Engine.h"

#include <string>

namespace tf::app {

inline constexpr const char* kMenuScene = "Menu_Scene";
// The button that opens a match, by its object's name.
inline constexpr const char* kBattleButton = "BattleButton";

// The menu: the navigation bar with its three tabs (the arena browser with the battle button, the unit
// collection, the league table), the wallet, the league score, the settings and the announcement of
// a newly reached arena.
void RegisterMenuScene(engine::Engine& engine);
void BuildMenuScene();
// A panel (one of MenuPicture::Panels) the menu opens once it has settled, for a picture; empty: none.
void SetOpeningPanel(std::string panel);

} // namespace tf::app
