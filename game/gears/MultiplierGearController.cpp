/*
 * Merges two multipliers of equal power into the next stage by removing both and spawning a new
 * gear in the cell of the one on the board.
 */
#include "game/gears/MultiplierGearController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/gears/UserBoardController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tf {

namespace {
bool NearlyEqual(float a, float b) {
    // The tolerance is relative, 0.000004 at power 4; the tiny second term keeps it above zero, so
    // that 0 equals 0 under the strict comparison.
    float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}
} // namespace

bool MultiplierGearController::CanMerge(const GearController& other) const {
    auto* multiplier = dynamic_cast<const MultiplierGearController*>(&other);
    return !NextStage.empty() && multiplier && NearlyEqual(multiplier->GetTickPower(), TickPower);
}

void MultiplierGearController::Merge(GearController& other) {
    GearController::Merge(other);
    UserBoardController* board = BoardController.Get();
    if (!board) return;
    // The cell is read before Remove forgets it, and emptied before Spawn, which would otherwise
    // look for another empty cell.
    Cell cell = board->GetGridPosition(*this);
    board->Data.Remove(cell.x, cell.y);
    engine::Destroy(&GetGameObject());
    GearController* next = board->Spawn(NextStage, cell.x, cell.y);
    if (!next) return;
    auto& object = next->GetGameObject();
    engine::Vec3 scale = object.GetTransform().LocalScale();
    object.GetTransform().SetLocalScale(scale * 0.5f);
    engine::Tween::Scale(&object, scale, 0.3f).SetEase(engine::Ease::OutBack);
}

} // namespace tf
