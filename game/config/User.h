#pragma once

namespace tf {

// The side of a match: whose turn it is, who won, and the key of every per-side table.
enum class User : int { Player = 0, Opponent = 1 };

} // namespace tf
