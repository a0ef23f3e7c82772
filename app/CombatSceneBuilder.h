#pragma once

#include "engine/core/Math.h"

#include <optional>

namespace tf::engine {
class Engine;
}

namespace tf::app {

// The scene that loading a match opens, under the name the menu's match start screen loads.
inline constexpr const char* kCombatScene = "Combat_Scene";

// Where things stand in the combat scene, in world units. The halves sit at the configured heights;
// everything else is placed inside them.
struct CombatLayout {
    static constexpr float CameraDepth = -10;
    // The board's cell centres: 6 columns and 4 rows, 2.4 apart.
    static constexpr float BoardWidth = 12;
    static constexpr float BoardHeight = 7.2f;
    static constexpr float BoardOffset = 1; // from the half's centre, away from the field
    static constexpr float WallOffset = 8;  // from the half's centre, towards the other side
    // The holder row, clear below the player's board (whose cells end 5.8 below the half's centre),
    // with room for the prices above the screen's bottom edge.
    static constexpr float HolderOffset = -7.2f;
    static constexpr float HolderSpacing = 3.2f;
    static constexpr int HolderCount = 3;
    static constexpr float HolderSize = 2.4f;
};

// Who plays each board. By default the person plays the player's board through the holders and the
// touch input, and the opponent's logic the other, choosing its strategy from the arena. The balance
// simulator gives the player's board to the opponent's logic too, and may fix either strategy.
struct BoardPlayers {
    bool playerIsBot = false;
    std::optional<int> playerStrategy;
    std::optional<int> opponentStrategy;
};

// Registers the combat scene and the templates it is made of (gears, tiles, units, walls, the arrow, the
// context widgets and the in-match interface's),
// and makes sure the game's records are loaded with the data.
void RegisterCombatScene(engine::Engine& engine, const BoardPlayers& players = {});
// What loading the scene does: builds it into the current world. Its first frame starts the match.
void BuildCombatScene(const BoardPlayers& players = {});

} // namespace tf::app
