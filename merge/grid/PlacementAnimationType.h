#pragma once

namespace tf {

// How an item moves onto its cell: at once, sliding, or hopping.
enum class PlacementAnimationType { Snap = 0, Linear = 1, Jump = 2 };

} // namespace tf
