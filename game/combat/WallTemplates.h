#pragma once

#include "framework/contextui/ContextUIConfig.h"
#include "game/config/User.h"

namespace tf::engine {
class Templates;
}

namespace tf {

// The walls: "wall_player" and "wall_opponent", a band of bricks across the field with its hit points,
// a collider the units press against and its look, each facing the field; and "hp_bar", the hit-point
// bar widget their context panel asks for.
class WallTemplates {
public:
    static constexpr const char* PlayerId = "wall_player";
    static constexpr const char* OpponentId = "wall_opponent";
    static constexpr const char* HPBarContextId = "hp_bar";
    static constexpr int kWallHP = 1000;
    // The band the units stand against, in world units.
    static constexpr float kWidth = 28;
    static constexpr float kDepth = 1;

    static const char* IdOf(User user) { return user == User::Player ? PlayerId : OpponentId; }
    static void Register(engine::Templates& templates);
    // The bar's entry for the scene's context widget configuration.
    static ContextUIMap HPBarEntry();
};

} // namespace tf
