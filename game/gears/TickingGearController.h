#pragma once

#include "engine/core/Event.h"
#include "engine/time/Routine.h"
#include "game/gears/Cell.h"
#include "game/gears/GearController.h"

#include <vector>

namespace tf {

class BoardData;

// The engine of a board. Every 0.4 s it turns a quarter and drives the group of gears connected to the
// cell it now faces: each member receives the group's power and turns. It never leaves its cell.
class TickingGearController : public GearController {
public:
    // Members in the order they were found; the ticking gear always comes first.
    using GearSet = std::vector<GearController*>;

    // The base of every group's power.
    float TickPower = 1;

    void Setup(UserBoardController& board) override;
    bool IsMovable() const override { return false; }
    // Always starts from angle 0, whatever the offset of its cell.
    void SetRotationDirection(int dir, float startingOffset) override;
    engine::Ease GetRotationEase() const override;

    // Hands every gear next to this one the power it would receive per full turn.
    void RecalculateTickPower();
    // Adds the gears connected to (x, y) depth first; gears already in the set are neither added nor
    // crossed.
    static void GetGearsConnectedTo(const BoardData& board, int x, int y, GearSet& gears);
    using GearController::GetTickPower;
    float GetTickPower(const GearSet& gears) const;
    using GearController::Tick;
    void Tick(const GearSet& gears, float tickPower);
    // Direction 0..3 as a step (1, 0), (0, -1), (-1, 0), (0, 1); the faced cell is (x + dx, y - dy).
    static Cell GetOffsetFromDirection(int direction);
    // The neighbour cell the turning part points at.
    Cell GetFacedCell() const;
    // Whether the last step drove at least one other gear.
    bool WillTickGear() const { return willTickGear; }

private:
    engine::Routine Ticker();
    engine::Routine RecalculateNextFrame();
    GearSet GetDrivenGroup(Cell start);
    void ScheduleRecalculation();

    engine::RoutineHandle ticker;
    engine::RoutineHandle recalculation;
    bool willTickGear = false;
    engine::ScopedConnection setConnection;
    engine::ScopedConnection removeConnection;
};

} // namespace tf
