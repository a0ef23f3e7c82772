#pragma once

#include "engine/render/Picture.h"

#include <string>
#include <vector>

namespace tf {

enum class Team { Player, Opponent };

// Units as small round characters in their side's colour, facing up, each holding the mark of its
// type so it reads at 24 pixels: soldier (sword), archer (bow), shield, staff, axe, spear, hammer, crown.
class UnitArt {
public:
    static constexpr float kPixelsPerUnit = 64;

    static const std::vector<std::string>& Types();
    static bool IsType(const std::string& type);
    // The mark a unit of the roster wears (a mark name passes through unchanged).
    static std::string MarkOf(const std::string& unitId);
    static engine::Picture Unit(const std::string& type, Team team);
    // The type mark alone on a dark disc, for spawner gears and cards.
    static engine::Picture Icon(const std::string& type);
};

} // namespace tf
