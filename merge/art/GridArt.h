#pragma once

#include "engine/render/Picture.h"

#include <string>
#include <vector>

namespace tf {

// The merge grid's pictures by name, drawn on first use and shared afterwards. A unit square is
// kPixelsPerUnit pixels:
//   grid_cell_light, grid_cell_dark, cell_lock, cell_highlight, cell_potential_merge, cell_merge
//   icon_bolt, icon_spring, icon_gearbox, icon_clockwork, icon_automaton, icon_scrap_pile
// The cog of the item chain is the game's own icon_cog.
class GridArt {
public:
    static constexpr float kPixelsPerUnit = 96;

    // Null for a name not listed above.
    static engine::PicturePtr Get(const std::string& name);
    static std::vector<std::string> Names();
};

} // namespace tf
