#pragma once

#include "engine/render/Picture.h"

#include <string>
#include <vector>

namespace tf {

// Every picture of the game by name, drawn on first use and shared afterwards:
//   gear_ticker, gear_spawner_<level>, gear_multiplier_<level>, gear_plate
//   background, tile_light, tile_dark, wall_<side>, wall_<side>_broken            (side: player, opponent)
//   unit_<type>_<side>, unit_icon_<type>    (type: a roster unit id, or a mark: soldier, archer, shield,
//                                            staff, axe, spear, hammer, crown)
//   projectile_arrow, projectile_orb, arrow_indicator
//   icon_cog, icon_soft_currency, icon_star, icon_arena, icon_arena_<index>   (index from 0)
//   icon_league_<tier>                                                        (tier: 1 to 7)
//   tutorial_finger, portrait_engineer
class Art {
public:
    // Null, with an error logged, for a name not listed above.
    static engine::PicturePtr Get(const std::string& name);
    // The names above, with levels 1 to 5 and arenas 0 to 7.
    static std::vector<std::string> Names();
};

} // namespace tf
