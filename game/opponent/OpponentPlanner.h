#pragma once

#include "engine/core/Handle.h"
#include "game/config/EnemyStrategy.h"
#include "game/gears/Cell.h"

#include <optional>
#include <utility>
#include <vector>

namespace tf {

class GearController;
class UserBoardController;
struct GearData;

// What the computer opponent decides on its board, by its strategy and the shared random draws: what
// it buys, where a bought gear goes, which pair it merges and which gears it moves back towards the
// ticking gear. It decides on the board as it stands; EnemyBoardInputController acts every decision
// out over the turn, with its waits and movements, in the order the decisions are drawn.
class OpponentPlanner {
public:
    using GearList = std::vector<engine::Ref<GearController>>;

    // Where a bought gear goes: onto a gear it merges with, else a free cell; neither on a full board.
    struct Placement {
        GearController* mergeInto = nullptr;
        std::optional<Cell> cell;
    };

    // Which of count strategies plays in that arena after that many wins there; -1 for the onboarding
    // strategy of the first arena.
    static int GetStrategyIndex(int arenaIndex, int arenaWins, int count);
    // Plays the forced entry of the configured strategies instead of choosing by the arena.
    void ChooseStrategy(std::optional<int> forced, int arenaIndex, int arenaWins);
    const EnemyStrategy& Strategy() const { return strategy; }

    // A random draw of the shop, bought in order while the purse holds and the turn's limit allows.
    std::vector<const GearData*> ChooseBuys(int cogs) const;
    // gear has been set up on the board but stands in no cell; gears are the board's gears.
    Placement Place(const UserBoardController& board, const GearController& gear,
                    const GearList& gears) const;
    // The pair the turn merges, the staying gear first; none when the board is small or the draw says no.
    std::optional<std::pair<GearController*, GearController*>>
    ChooseMergePair(const UserBoardController& board) const;

    bool WantsToReconnect() const;
    bool WantsToJoinTicker() const;
    // The gears of the list that no chain of touching cells joins to the ticking gear's cell.
    static std::vector<GearController*> CutOffGears(const UserBoardController& board, const GearList& gears,
                                                    Cell tickerCell);
    // The empty cells around the ticking gear, diagonals included.
    static std::vector<Cell> TickerFreeSlots(const UserBoardController& board, Cell tickerCell);
    // The gears shown farther from the ticking gear than 1.9 row spacings.
    static std::vector<GearController*> DistantGears(const UserBoardController& board, const GearList& gears,
                                                     const GearController& ticker);

private:
    EnemyStrategy strategy;
};

} // namespace tf
