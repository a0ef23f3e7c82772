#pragma once

namespace tf {

// The tabs of the menu's navigation bar.
enum class NavBarButtonType : int { Combat = 0, Units = 1, Leaderboard = 2 };

} // namespace tf
