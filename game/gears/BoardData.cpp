/*
 * Tracks which gear stands in which cell, and answers the searches for merges and free cells. Set
 * and Remove change the grid first and raise their event afterwards, so listeners see the board as
 * it now is. The searches scan x outer and y inner, which settles which result wins when several
 * fit.
 */
#include "game/gears/BoardData.h"

#include "game/gears/GearController.h"

#include <cstdlib>

namespace tf {

GearController* BoardData::Get(int x, int y) const {
    return IsValid(x, y) ? grid[x][y].Get() : nullptr;
}

void BoardData::Set(int x, int y, GearController* gear) {
    if (!IsValid(x, y)) return;
    // A gear already in this cell is replaced without onRemove; call Remove first when listeners
    // must hear of it.
    grid[x][y] = gear;
    if (!gear) return;
    // Touching cells have opposite parity, so neighbours turn against each other like meshing teeth.
    if ((x + y) % 2 == 0)
        gear->SetRotationDirection(1, 20.0f);
    else
        gear->SetRotationDirection(-1, 0.0f);
    onSet.Raise(*gear);
}

std::optional<Cell> BoardData::Find(const GearController& gear) const {
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y)
            if (grid[x][y].RefersTo(gear)) return Cell{x, y};
    return std::nullopt;
}

bool BoardData::Remove(int x, int y) {
    GearController* gear = Get(x, y);
    if (!gear) return false;
    grid[x][y].Reset();
    onRemove.Raise(*gear);
    return true;
}

GearController* BoardData::GetMerge(const GearController& gear) const {
    // Without listing the gears first: a dragged gear asks every frame.
    for (const auto& column : grid)
        for (const auto& cell : column)
            if (GearController* candidate = cell.Get(); candidate && candidate->CanMerge(gear))
                return candidate;
    return nullptr;
}

// Tries each pair both ways round, since only the dropped gear has to be movable: a fixed gear can
// still be the one that stays.
std::optional<std::pair<GearController*, GearController*>> BoardData::FindMergePair() const {
    std::vector<GearController*> gears = GetAllGears();
    for (GearController* staying : gears)
        for (GearController* dropped : gears)
            if (staying != dropped && dropped->IsMovable() && staying->CanMerge(*dropped))
                return std::pair{staying, dropped};
    return std::nullopt;
}

// A full board returns the given cell, so check IsEmpty on the result before placing. Direct
// neighbours are tried first, in the listed order.
Cell BoardData::GetClosestEmpty(int x, int y) const {
    if (IsEmpty(x, y)) return {x, y};
    for (Cell n : {Cell{x + 1, y}, Cell{x, y - 1}, Cell{x - 1, y}, Cell{x, y + 1}})
        if (IsEmpty(n.x, n.y)) return n;
    Cell best{x, y};
    int bestDistance = -1;
    for (int cx = 0; cx < Width; ++cx)
        for (int cy = 0; cy < Height; ++cy) {
            int distance = std::abs(cx - x) + std::abs(cy - y);
            // Distance counts steps along both axes, and the strict comparison keeps the first of
            // equals. From a filled corner 0,0 with both neighbours filled, 0,2 wins over 1,1 when
            // both are empty.
            if (IsEmpty(cx, cy) && (bestDistance < 0 || distance < bestDistance)) {
                best = {cx, cy};
                bestDistance = distance;
            }
        }
    return best;
}

std::vector<GearController*> BoardData::GetAllGears() const {
    std::vector<GearController*> gears;
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y)
            if (GearController* gear = Get(x, y)) gears.push_back(gear);
    return gears;
}

} // namespace tf
