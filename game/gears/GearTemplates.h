#pragma once

namespace tf::engine {
class Templates;
}

namespace tf {

// The board's templates: "ticker_gear", "spawner_gear_" + unit id for every unit record, "multiplier_gear_1",
// "_2" and "_4", and the floor tile "board_tile". Every gear has a turning "Rotator" child carrying its
// wheel; spawners add a stack of plates and the unit icon on top.
class GearTemplates {
public:
    static constexpr const char* TickerId = "ticker_gear";
    static constexpr const char* SpawnerPrefix = "spawner_gear_";
    static constexpr const char* TileId = "board_tile";
    // The ticking gear's own power, the base of every group's. Set well above what one gear adds, so
    // that a full board drives a few times more units than the first spawner, not a hundred times.
    static constexpr float TickerTickPower = 8;
    // What one spawner level adds to its group's power, and the height of one plate of its stack.
    static constexpr float SpawnerTickPowerByLevel = 1;
    static constexpr float PlateHeight = -0.12f; // towards the camera

    static void Register(engine::Templates& templates);
};

} // namespace tf
