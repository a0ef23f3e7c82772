/*
 * Warns when a multiplier gear stands alone on its board. Setup finds the gear and clears the
 * warning, and UpdateContextUI shows the panel only with a board and then checks the four cells
 * around the gear.
 */
#include "game/hud/GearMultInfoContextUI.h"

#include "game/gears/MultiplierGearController.h"
#include "game/gears/UserBoardController.h"
#include "game/match/CombatScene.h"

namespace tf {

void GearMultInfoContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                                  const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    MultiplierGearController =
        attachedObject ? attachedObject->GetComponent<tf::MultiplierGearController>() : nullptr;
    // A warning from an earlier use must not show before the new gear has been checked.
    if (WarningContainer) WarningContainer->SetActive(false);
}

void GearMultInfoContextUI::UpdateContextUI() {
    auto* gear = MultiplierGearController.Get();
    UserBoardController* board = gear ? gear->BoardController.Get() : nullptr;
    bool shown = board && !CombatScene::IsBoardCovered();
    if (Container && Container->ActiveSelf() != shown) Container->SetActive(shown);
    ContextUI::UpdateContextUI();
    if (!shown || GetGameObject().IsDestroying()) return;
    Cell cell = board->GetGridPosition(*gear);
    // Off the grid there are no neighbours to check, so the warning keeps its last state.
    if (cell == UserBoardController::kNotOnBoard) return;
    // Its group has other gears exactly when a neighbour cell holds one.
    const BoardData& data = board->Data;
    // Diagonal cells do not count as touching.
    bool touches = data.Get(cell.x + 1, cell.y) || data.Get(cell.x - 1, cell.y) ||
                   data.Get(cell.x, cell.y + 1) || data.Get(cell.x, cell.y - 1);
    if (WarningContainer) WarningContainer->SetActive(!touches);
}

} // namespace tf
