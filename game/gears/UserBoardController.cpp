/*
 * Keeps one user's board: it lays the tiles, places the ticking gear, converts between cells and
 * world positions, and counts cogs. Spawn turns a template into a gear on the grid by finding a
 * free cell, instantiating, recording the gear in Data and then calling Setup. Data holds which
 * gear is in which cell, and a gear's position is looked up there rather than worked out from its
 * transform.
 */
#include "game/gears/UserBoardController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "game/config/GameData.h"
#include "game/gears/GearController.h"
#include "game/gears/TickingGearController.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tf {

namespace {
// Exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4). Out-of-range and NaN values end up
// inside [lo, hi] so the cast to int is always defined.
float RoundHalfEvenClamped(float value, float lo, float hi, bool& inside) {
    float r = std::round(value);
    // std::round takes halves away from zero, so they are redone: 2.5 becomes 2 * round(1.25) = 2.
    if (std::fabs(value - std::trunc(value)) == 0.5f) r = 2.0f * std::round(value / 2.0f);
    // And-ing keeps a failure of the first axis when the second is fine. NaN fails the
    // comparisons, and fmin below then turns it into hi.
    inside = inside && r >= lo && r <= hi;
    return std::fmax(lo, std::fmin(hi, r));
}
} // namespace

UserBoardController::UserBoardController(User user, Area rect, std::string tilePrefab)
    : Rect(rect), TilePrefab(std::move(tilePrefab)), user(user) {}

void UserBoardController::Awake() {
    auto& templates = engine::Engine::Current().templates;
    for (int x = 0; x < BoardData::Width; ++x)
        for (int y = 0; y < BoardData::Height; ++y)
            templates.Instantiate(TilePrefab, GetWorldPosition(x, y), {}, &GetTransform());
    auto& random = engine::Random::Shared();
    int x = random.Range(1, BoardData::Width - 1);
    int y = random.Range(1, BoardData::Height - 1);
    Spawn("ticker_gear", x, y);
}

engine::Vec3 UserBoardController::GetWorldPosition(int x, int y) const {
    engine::Vec3 board = GetTransform().Position();
    // The first and last cells lie on the edges of Rect, so a step is width / (Width - 1), not
    // width / Width.
    return {board.x + Rect.xMin + static_cast<float>(x) / (BoardData::Width - 1) * Rect.width,
            board.y + Rect.yMin + static_cast<float>(y) / (BoardData::Height - 1) * Rect.height, 0};
}

Cell UserBoardController::GetGridPosition(engine::Vec3 worldPosition, bool& isWithinGrid) const {
    engine::Vec3 board = GetTransform().Position();
    float fx = (worldPosition.x - (Rect.xMin + board.x)) / Rect.width * (BoardData::Width - 1);
    float fy = (worldPosition.y - (Rect.yMin + board.y)) / Rect.height * (BoardData::Height - 1);
    // A point less than half a cell outside Rect still rounds onto an edge cell and counts as
    // within; farther out, the nearest edge cell is returned with the flag false.
    isWithinGrid = true;
    float x = RoundHalfEvenClamped(fx, 0, BoardData::Width - 1, isWithinGrid);
    float y = RoundHalfEvenClamped(fy, 0, BoardData::Height - 1, isWithinGrid);
    return {static_cast<int>(x), static_cast<int>(y)};
}

Cell UserBoardController::GetGridPosition(const GearController& gear) const {
    return Data.Find(gear).value_or(kNotOnBoard);
}

void UserBoardController::RemoveFromGrid(const GearController& gear) {
    Cell cell = GetGridPosition(gear);
    Data.Remove(cell.x, cell.y);
}

GearController* UserBoardController::Spawn(const std::string& templateId, int x, int y) {
    Cell cell = Data.GetClosestEmpty(x, y);
    // A cell that is still taken means no free one was found.
    if (!Data.IsEmpty(cell.x, cell.y)) return nullptr;
    engine::GameObject* object = engine::Engine::Current().templates.Instantiate(
        templateId, GetWorldPosition(cell), {}, &GetTransform());
    if (!object) return nullptr;
    auto* gear = object->GetComponent<GearController>();
    if (!gear) {
        engine::Log::Error("Template '{}' has no gear on it", templateId);
        engine::Destroy(object);
        return nullptr;
    }
    // Recorded before Setup, so that a gear asking for its position during Setup finds it.
    Data.Set(cell.x, cell.y, gear);
    gear->Setup(*this);
    return gear;
}

int UserBoardController::GetUnitLevel(const std::string& unitId) const {
    if (unitLevelSource) return unitLevelSource(unitId);
    const UnitData* unit = GameData::Get().GetUnitData(unitId);
    return unit ? unit->GetLevel() : 0;
}

Cell UserBoardController::GetTickerPosition() const {
    for (int x = 0; x < BoardData::Width; ++x)
        for (int y = 0; y < BoardData::Height; ++y)
            if (dynamic_cast<TickingGearController*>(Data.Get(x, y))) return {x, y};
    return {0, 0};
}

void UserBoardController::GiveCogs(int amount) {
    SetCogsClamped(static_cast<long long>(cogs) + amount);
}

void UserBoardController::TakeCogs(int amount) {
    SetCogsClamped(static_cast<long long>(cogs) - amount);
}

// Callers widen to long long before adding or subtracting, so the result cannot overflow int on
// the way here. Taking 8 from 5 arrives as -3 and leaves 0; the event is raised even if the count
// did not change.
void UserBoardController::SetCogsClamped(long long value) {
    cogs = static_cast<int>(std::clamp<long long>(value, 0, INT_MAX));
    onCogsChanged.Raise();
}

} // namespace tf
