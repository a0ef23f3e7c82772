#pragma once

#include "engine/core/Event.h"
#include "game/config/User.h"
#include "game/gears/Cell.h"

#include <string>

namespace tf {

class GearController;
class UserBoardController;

// Why a purse changed.
enum class CogsReason { Start, Turn, Catchup, Buy, Refund, MatchEnd };
const char* ToString(CogsReason reason);

// A gear as it is reported: its template id and its level (0 for gears without levels).
struct GearInfo {
    std::string id;
    int level = 0;

    static GearInfo Of(const GearController& gear);
};

// One merge: the gear dropped (consumed), the gear it went into and what stands in the cell afterwards.
struct GearMerge {
    GearInfo dropped;
    GearInfo target;
    GearInfo result;
    Cell cell;
};

// What one side does with its purse and its board, told to whoever records a match. Both board inputs
// report through one of these; nothing in the game depends on who listens.
class BoardActivity {
public:
    // side, delta actually applied, new total, reason
    engine::Event<User, int, int, CogsReason> onCogsChanged;
    // side, gear, cost, the cell it is headed for
    engine::Event<User, const GearInfo&, int, Cell> onGearBought;
    engine::Event<User, const GearInfo&, Cell> onGearPlaced;
    // side, gear, from, to
    engine::Event<User, const GearInfo&, Cell, Cell> onGearMoved;
    engine::Event<User, const GearMerge&> onGearMerged;

    // Gives (amount > 0) or takes (amount < 0) cogs, clamped at 0 as the purse does, and reports it.
    void ChangeCogs(UserBoardController& board, int amount, CogsReason reason);
    // Merges the dropped gear into the target and reports the result in the target's cell.
    void Merge(UserBoardController& board, GearController& target, GearController& dropped);
};

} // namespace tf
