#pragma once

#include "engine/render/Picture.h"
#include "game/art/UnitArt.h"

namespace tf {

// The ground of a match: checkerboard tiles of the boards and the walls across each end of the field.
class BoardArt {
public:
    static constexpr float kTilePixelsPerUnit = 40; // a tile is 2.4 units, the distance between cells
    static constexpr float kWallPixelsPerUnit = 32;

    // The slate gradient behind everything, stretched to fill the view.
    static engine::Picture Background();
    static engine::Picture Tile(bool light);
    // A band of bricks with crenellations on its top edge (the side facing the enemy) and banners in the
    // side's colour; broken, it has gaps, cracks and rubble.
    static engine::Picture Wall(Team team, bool broken);
};

} // namespace tf
