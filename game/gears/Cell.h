#pragma once

namespace tf {

// A board cell: x is the column, y the row.
struct Cell {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const Cell&) const = default;
};

} // namespace tf
