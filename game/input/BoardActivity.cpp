/*
 * Applies purse changes and gear merges to a board and raises events about them. Both operations
 * act first and report second, so listeners see the finished state.
 */
#include "game/input/BoardActivity.h"

#include "engine/core/GameObject.h"
#include "game/gears/SpawnerGearController.h"
#include "game/gears/UserBoardController.h"

#include <climits>

namespace tf {

const char* ToString(CogsReason reason) {
    switch (reason) {
    case CogsReason::Start:
        return "start";
    case CogsReason::Turn:
        return "turn";
    case CogsReason::Catchup:
        return "catch-up";
    case CogsReason::Buy:
        return "buy";
    case CogsReason::Refund:
        return "refund";
    case CogsReason::MatchEnd:
        return "match end";
    }
    // Only a value outside the enum gets here.
    return "?";
}

GearInfo GearInfo::Of(const GearController& gear) {
    auto* spawner = dynamic_cast<const SpawnerGearController*>(&gear);
    return {gear.GetGameObject().Name(), spawner ? spawner->Level : 0};
}

// The reported delta is measured, not copied from the request: with 3 cogs and an amount of -5,
// the clamp leaves 0 and listeners get -3. INT_MIN has no positive counterpart, so it is taken as
// INT_MAX.
void BoardActivity::ChangeCogs(UserBoardController& board, int amount, CogsReason reason) {
    int before = board.GetCogs();
    if (amount >= 0)
        board.GiveCogs(amount);
    else
        board.TakeCogs(amount == INT_MIN ? INT_MAX : -amount);
    onCogsChanged.Raise(board.GetUser(), board.GetCogs() - before, board.GetCogs(), reason);
}

void BoardActivity::Merge(UserBoardController& board, GearController& target, GearController& dropped) {
    Cell cell = board.GetGridPosition(target);
    // Both gears are described before the merge, which may change or remove them.
    GearMerge merge{GearInfo::Of(dropped), GearInfo::Of(target), {}, cell};
    target.Merge(dropped);
    // A multiplier makes way for its next stage in the same cell; a spawner stays and levels up.
    GearController* result = board.Data.Get(cell.x, cell.y);
    merge.result = result ? GearInfo::Of(*result) : GearInfo{};
    onGearMerged.Raise(board.GetUser(), merge);
}

} // namespace tf
