#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "framework/core/SceneSingleton.h"
#include "game/config/User.h"
#include "game/gears/Cell.h"
#include "game/input/BoardActivity.h"
#include "game/opponent/OpponentPlanner.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tf {

class GearController;
class UserBoardController;
struct GearData;

// The computer opponent on its own board. On its turn it buys from a random draw, drops each gear in
// by hand (next to the ticking gear, next to a random gear, or onto a gear it merges with), merges one
// existing pair, tidies the board so its gears stay joined to the ticking gear, and ends the turn: the
// planner decides each step, this routine acts it out with its waits and movements. The strategy,
// chosen at match start from the arena and its wins, sets how well it plays and how strong its units
// are. The balance simulator puts a second one on the player's board, with Side set to the
// player; the scene's instance stays the opponent's.
class EnemyBoardInputController : public SceneSingleton<EnemyBoardInputController> {
public:
    static constexpr float DropHeight = 10;
    static constexpr float MoveTime = 0.3f;

    engine::Ref<tf::UserBoardController> UserBoardController;
    BoardActivity Activity;
    User Side = User::Opponent;
    // Plays this entry of the configured strategies (-1: the onboarding one) instead of choosing.
    std::optional<int> ForcedStrategy;

    void OnMatchStart();
    void OnRoundStart(bool bonus);
    void OnTurnStart();
    void EndTurn();
    void OnMatchEnd(User winner);

    // The player's saved level of that unit raised by the strategy.
    int GetUnitLevel(const std::string& id) const;
    const EnemyStrategy& GetStrategy() const { return planner.Strategy(); }

    engine::Routine ProcessTurn();
    std::vector<const GearData*> GenerateAndBuy();
    engine::Routine SpawnChoices(std::vector<const GearData*> choices);
    engine::Routine MergeExisting();
    engine::Routine MoveAround();
    // Drops the gear from above onto where it stands.
    void FakePlace(GearController& gear, std::function<void()> onComplete);
    void FakeMove(GearController& gear, engine::Vec3 from, engine::Vec3 to, std::function<void()> onComplete);

    bool IsTurnRunning() const;

protected:
    void AwakeSingleton() override;

private:
    using GearList = OpponentPlanner::GearList;

    void Place(const GearData& record, const GearList& gears);
    // Merges the dropped gear in when both still exist; otherwise puts it in a free cell, or refunds it.
    void FinishMerge(const engine::Ref<GearController>& target, const engine::Ref<GearController>& dropped,
                     int cost);
    void Refund(GearController& gear, int cost);
    GearList BoardGears() const;
    // Stores a gear already taken out of its cell and slides it over.
    void MoveToCell(GearController& gear, Cell from, Cell to);

    OpponentPlanner planner;
    engine::RoutineHandle turn;
    engine::ScopedConnection turnStartConnection;
    engine::ScopedConnection roundStartConnection;
    engine::ScopedConnection matchStartConnection;
    engine::ScopedConnection matchEndConnection;
};

} // namespace tf
