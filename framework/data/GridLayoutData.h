#pragma once

#include <compare>
#include <map>
#include <string>

namespace tf {

// A cell coordinate of a merge grid.
struct GridCoord {
    int x = 0;
    int y = 0;
    auto operator<=>(const GridCoord&) const = default;
};

// A merge-grid level's four layers, by cell (x, y). The file's first line is the highest row.
struct GridLayoutData {
    std::map<GridCoord, std::string> tileLayer;
    std::map<GridCoord, std::string> objectLayer;
    std::map<GridCoord, int> costLayer;
    std::map<GridCoord, int> clusterLayer;
    int GridWidth = 0;
    int GridHeight = 0;

    void UpdateGridSize(int x, int y) {
        if (x + 1 > GridWidth) GridWidth = x + 1;
        if (y + 1 > GridHeight) GridHeight = y + 1;
    }
};

} // namespace tf
