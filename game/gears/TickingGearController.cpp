/*
 * Runs the clock of a board. A routine started by Setup turns the gear a quarter, waits out the
 * turn, finds the group connected to the faced cell and hands each member the group's summed
 * power. Separately, board changes schedule a headless pass over the four neighbour cells that
 * previews the power per full turn. Both paths use GetDrivenGroup and GetTickPower, so preview and
 * real steps agree on groups and power.
 */
#include "game/gears/TickingGearController.h"

#include "game/gears/BoardData.h"
#include "game/gears/Rotator.h"
#include "game/gears/UserBoardController.h"
#include "game/match/CombatMatchController.h"
#include "game/match/CombatScene.h"
#include "game/match/MatchSounds.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tf {

using engine::NextFrame;
using engine::Routine;
using engine::WaitSeconds;

void TickingGearController::Setup(UserBoardController& board) {
    GearController::Setup(board);
    // Without this a second Setup would leave two loops turning the same gear.
    StopRoutine(ticker);
    ticker = StartRoutine(Ticker());
    setConnection = board.Data.onSet.Add([this](GearController&) { ScheduleRecalculation(); });
    removeConnection = board.Data.onRemove.Add([this](GearController&) { ScheduleRecalculation(); });
}

void TickingGearController::SetRotationDirection(int dir, float) {
    rotationDirection = dir < 0 ? -1 : 1;
    if (Rotator* r = GetRotator()) r->SetAngle(0);
}

engine::Ease TickingGearController::GetRotationEase() const {
    return willTickGear ? engine::Ease::InSine : engine::Ease::Linear;
}

Routine TickingGearController::Ticker() {
    while (true) {
        // Sudden death: the gear stands still, so no unit is made any more.
        while (CombatScene::Current() && CombatScene::Current()->IsSuddenDeathActive())
            co_await NextFrame();
        Rotate();
        co_await WaitSeconds(QuarterTurnTime);
        if (!BoardController) co_return;
        GearSet group = GetDrivenGroup(GetFacedCell());
        Tick(group, GetTickPower(group));
    }
}

void TickingGearController::Tick(const GearSet& gears, float tickPower) {
    for (GearController* gear : gears) {
        gear->Tick(tickPower, false);
        // This gear is in its own group and turns here, then again at the top of the Ticker loop.
        // Both turns start from the same angle, so the second replaces the first and no extra
        // quarter is added.
        gear->Rotate();
    }
    willTickGear = gears.size() > 1;
    if (!willTickGear || !BoardController) return;
    CombatScene* scene = CombatScene::Current();
    auto& match = CombatMatchController::Instance();
    bool quiet = scene && (scene->IsCombatActive() || scene->IsOverlayActive(true));
    if (!quiet && match.TurnActiveUser == BoardController->GetUser() && !match.IsMatchOver())
        MatchSounds::Play("CogTurn");
}

Cell TickingGearController::GetFacedCell() const {
    Cell c = BoardController ? BoardController->GetGridPosition(*this) : Cell{};
    float angle = GetRotator() ? GetRotator()->Angle() : 0;
    // Nearest quarter, an exact half going to the even one; mapped onto 0..3.
    int quarter = static_cast<int>(std::nearbyint(angle / 90.0f));
    // Angle -90 gives quarter -1, which wraps to 3 and steps (0, 1); y is subtracted, so the faced
    // cell is (x, y - 1).
    Cell step = GetOffsetFromDirection(((quarter % 4) + 4) % 4);
    return {c.x + step.x, c.y - step.y};
}

Cell TickingGearController::GetOffsetFromDirection(int direction) {
    switch (direction) {
    case 1:
        return {0, -1};
    case 2:
        return {-1, 0};
    case 3:
        return {0, 1};
    default:
        return {1, 0};
    }
}

void TickingGearController::GetGearsConnectedTo(const BoardData& board, int x, int y, GearSet& gears) {
    GearController* gear = board.Get(x, y);
    // The membership test ends the recursion on loops. With the ticking gear already in the set,
    // the walk cannot cross it to reach gears on its other sides.
    if (!gear || std::find(gears.begin(), gears.end(), gear) != gears.end()) return;
    gears.push_back(gear);
    GetGearsConnectedTo(board, x + 1, y, gears);
    GetGearsConnectedTo(board, x, y - 1, gears);
    GetGearsConnectedTo(board, x - 1, y, gears);
    GetGearsConnectedTo(board, x, y + 1, gears);
}

float TickingGearController::GetTickPower(const GearSet& gears) const {
    float power = TickPower;
    // With a base of 8, a level 2 spawner adding 1 per level and a multiplier of 4, the sum is 14;
    // the ticking gear in the set adds 0 here.
    for (const GearController* gear : gears)
        power += gear->GetTickPower();
    return power;
}

TickingGearController::GearSet TickingGearController::GetDrivenGroup(Cell start) {
    GearSet group{this};
    GetGearsConnectedTo(BoardController->Data, start.x, start.y, group);
    return group;
}

void TickingGearController::RecalculateTickPower() {
    if (!BoardController) return;
    Cell c = BoardController->GetGridPosition(*this);
    std::vector<std::pair<GearController*, float>> powers;
    for (Cell n : {Cell{c.x + 1, c.y}, Cell{c.x - 1, c.y}, Cell{c.x, c.y + 1}, Cell{c.x, c.y - 1}}) {
        GearSet group = GetDrivenGroup(n);
        float power = GetTickPower(group);
        for (GearController* gear : group) {
            // A gear reachable from two sides is driven twice per full turn, so its powers add up:
            // 10 from each side previews as 20.
            auto it =
                std::find_if(powers.begin(), powers.end(), [&](auto& entry) { return entry.first == gear; });
            if (it == powers.end())
                powers.emplace_back(gear, power);
            else
                it->second += power;
        }
    }
    for (auto& [gear, power] : powers)
        gear->Tick(power, true);
}

void TickingGearController::ScheduleRecalculation() {
    // Several changes in one frame (a swap, a merge) need one look at the finished board.
    if (engine::RoutineScheduler::Current()->IsRunning(recalculation)) return;
    recalculation = StartRoutine(RecalculateNextFrame());
}

Routine TickingGearController::RecalculateNextFrame() {
    // By then a gear just placed has had its Setup, which Spawn calls after filling the cell.
    co_await NextFrame();
    RecalculateTickPower();
}

} // namespace tf
