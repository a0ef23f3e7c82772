#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/gears/Cell.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace tf {

class GearController;

// The cells of one board and which gear stands in each. The gears are scene objects; the grid only
// refers to them. Every operation tolerates cells outside the board.
class BoardData {
public:
    static constexpr int Width = 6;
    static constexpr int Height = 4;

    using OnSet = engine::Event<GearController&>;
    using OnRemove = engine::Event<GearController&>;
    OnSet onSet;
    OnRemove onRemove;

    static bool IsValid(int x, int y) { return x >= 0 && x < Width && y >= 0 && y < Height; }
    bool IsEmpty(int x, int y) const { return IsValid(x, y) && !Get(x, y); }
    GearController* Get(int x, int y) const;
    // Stores the gear, turns it against its neighbours and raises onSet; null clears the cell quietly.
    void Set(int x, int y, GearController* gear);
    // Takes the gear out and raises onRemove; false when the cell held none.
    bool Remove(int x, int y);
    // The cell the gear stands in, if any.
    std::optional<Cell> Find(const GearController& gear) const;
    // The first gear in scan order that can take the given one.
    GearController* GetMerge(const GearController& gear) const;
    // The first two gears on the board that merge, in scan order: the one that stays, and the movable
    // one dropped on it.
    std::optional<std::pair<GearController*, GearController*>> FindMergePair() const;
    // The given cell when empty, else the nearest empty one; the given cell itself on a full board.
    Cell GetClosestEmpty(int x, int y) const;
    // Every gear, scanning x outer and y inner.
    std::vector<GearController*> GetAllGears() const;

private:
    std::array<std::array<engine::Ref<GearController>, Height>, Width> grid;
};

} // namespace tf
