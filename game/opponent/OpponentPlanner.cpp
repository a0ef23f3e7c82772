/*
 * Turns the strategy picked at match start into single decisions about the board: what to buy,
 * where a gear goes, what to merge and which gears have strayed. ChooseStrategy has to run first,
 * because the buying, placing, merging and reconnecting choices read their limits and chances from
 * the strategy it stores. Chances are tested against the shared random generator, so the order of
 * calls, and the early exits that skip a draw, change later results. Nothing here moves a gear;
 * the caller gets pointers and cells and acts on them.
 */
#include "game/opponent/OpponentPlanner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/GameConfig.h"
#include "game/config/GameData.h"
#include "game/config/GearData.h"
#include "game/gears/GearController.h"
#include "game/gears/TickingGearController.h"
#include "game/gears/UserBoardController.h"
#include "game/input/GearChoiceController.h"

#include <algorithm>

namespace tf {

using engine::Random;
using engine::Vec3;

// Each arena up to the last strategy adds one more to the rotation, and wins step through it. With
// 5 strategies, arena 2 cycles through 3, so 4 wins give 4 % 3 = 1; arena 9 is capped at all 5.
int OpponentPlanner::GetStrategyIndex(int arenaIndex, int arenaWins, int count) {
    if (arenaIndex <= 0 || count <= 0) return -1;
    int cycle = std::min(arenaIndex, count - 1) + 1;
    return arenaWins % cycle;
}

void OpponentPlanner::ChooseStrategy(std::optional<int> forced, int arenaIndex, int arenaWins) {
    const GameConfig& config = GameConfig::Get();
    int count = static_cast<int>(config.EnemyStrategies.size());
    // A forced index past the end falls back to the last entry. A forced -1, or an empty list
    // (count - 1 is -1), ends up below zero and selects the onboarding strategy.
    int index = forced ? std::min(*forced, count - 1) : GetStrategyIndex(arenaIndex, arenaWins, count);
    if (index < 0) {
        strategy = config.OnboardingStrategy;
        return;
    }
    strategy = config.EnemyStrategies[static_cast<size_t>(index)];
    engine::Log::Warning("Difficulty {0}/{1}", index + 1, count);
}

std::vector<const GearData*> OpponentPlanner::ChooseBuys(int cogs) const {
    std::vector<const GearData*> bought;
    for (const std::string& id : GearChoiceController::GenerateUniqueChoices(3, {})) {
        const GearData* record = GameData::Get().GetGearData(id);
        // A gear that costs too much is skipped rather than ending the draw, so a cheaper one
        // after it can still be bought: with 10 cogs and costs 6, 5, 4, the first and third are
        // bought.
        if (!record || cogs < record->Cost) continue;
        cogs -= record->Cost;
        bought.push_back(record);
        if (static_cast<int>(bought.size()) >= strategy.BuyLimitPerTurn) break;
    }
    return bought;
}

OpponentPlanner::Placement OpponentPlanner::Place(const UserBoardController& board,
                                                  const GearController& gear, const GearList& gears) const {
    // The merge chance is drawn last, so no random number is used up when there is no partner or
    // the board holds too few gears.
    GearController* mergeable = board.GetFirstMergeable(gear);
    if (mergeable && static_cast<int>(gears.size()) >= strategy.MergeMinimumPieces &&
        Random::Shared().Value() < strategy.MergeChance)
        return {.mergeInto = mergeable};
    GearController* anchor = nullptr;
    // Here the draw comes before the empty check and is used up even on a board without gears. A
    // null anchor, also from a gear that is gone, means the search starts at the ticking gear.
    if (Random::Shared().Value() > strategy.SpawnAtTickerChance && !gears.empty())
        anchor = gears[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(gears.size())))].Get();
    Cell from = anchor ? board.GetGridPosition(*anchor) : board.GetTickerPosition();
    Cell cell = board.Data.GetClosestEmpty(from.x, from.y);
    // The closest cell is checked again because the search also returns a cell when none is free;
    // the empty placement then tells the caller that the gear has nowhere to go.
    if (!board.Data.IsEmpty(cell.x, cell.y)) return {};
    return {.cell = cell};
}

std::optional<std::pair<GearController*, GearController*>>
OpponentPlanner::ChooseMergePair(const UserBoardController& board) const {
    if (static_cast<int>(board.GetAllGears().size()) < strategy.MergeMinimumPieces) return std::nullopt;
    if (Random::Shared().Value() >= strategy.MergeChance) return std::nullopt;
    return board.Data.FindMergePair();
}

bool OpponentPlanner::WantsToReconnect() const {
    return Random::Shared().Value() < strategy.ReconnectChance;
}

bool OpponentPlanner::WantsToJoinTicker() const {
    return Random::Shared().Value() < strategy.TickerConnectChance;
}

std::vector<GearController*> OpponentPlanner::CutOffGears(const UserBoardController& board,
                                                          const GearList& gears, Cell tickerCell) {
    // Collects the gears reachable from the ticking gear's cell, then keeps the listed gears
    // missing from that set, in list order. References to gears that no longer exist are skipped.
    TickingGearController::GearSet connectedGears;
    TickingGearController::GetGearsConnectedTo(board.Data, tickerCell.x, tickerCell.y, connectedGears);
    std::vector<GearController*> cutOff;
    for (auto& ref : gears)
        if (GearController* gear = ref.Get())
            if (std::find(connectedGears.begin(), connectedGears.end(), gear) == connectedGears.end())
                cutOff.push_back(gear);
    return cutOff;
}

std::vector<Cell> OpponentPlanner::TickerFreeSlots(const UserBoardController& board, Cell tickerCell) {
    std::vector<Cell> tickerFreeSlots;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && board.Data.IsEmpty(tickerCell.x + dx, tickerCell.y + dy))
                tickerFreeSlots.push_back({tickerCell.x + dx, tickerCell.y + dy});
    return tickerFreeSlots;
}

std::vector<GearController*> OpponentPlanner::DistantGears(const UserBoardController& board,
                                                           const GearList& gears,
                                                           const GearController& ticker) {
    // Measures positions as displayed, not cells, so a gear still sliding counts from where it is
    // drawn. With equal spacing both ways, a diagonal neighbour is about 1.41 spacings away and
    // stays within 1.9, while a gear two cells off in a straight line is at 2 and counts as
    // distant.
    float row = Vec3::Distance(board.GetWorldPosition(0, 0), board.GetWorldPosition(0, 1));
    float reach = 1.9f * row;
    Vec3 centre = ticker.GetTransform().Position();
    std::vector<GearController*> distantGears;
    for (auto& ref : gears)
        if (GearController* gear = ref.Get())
            if (Vec3::Distance(gear->GetTransform().Position(), centre) > reach) distantGears.push_back(gear);
    return distantGears;
}

} // namespace tf
