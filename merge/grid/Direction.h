#pragma once

namespace tf {

// A neighbour of a grid cell: Up is y + 1, Down y - 1, Left x - 1, Right x + 1.
enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

} // namespace tf
