/*
 * Shows the price of a holder's gear and turns a drag from the holder into a purchase. A press
 * that can be afforded starts the hold, each update then moves the gear to the pointer, and the
 * release checks turn, cogs and target cell again before paying and passing the gear to the board
 * input. A release without a sale, or hiding the panel, ends the hold. Price and colour are
 * refreshed when the offer or the player's cogs change.
 */
#include "game/input/GearHolderContextUI.h"

#include "engine/runtime/Engine.h"
#include "framework/contextui/FloatingText.h"
#include "game/config/GameData.h"
#include "game/config/GearData.h"
#include "game/gears/GearController.h"
#include "game/gears/UserBoardController.h"
#include "game/input/GearHolder.h"
#include "game/input/PlayerBoardInputController.h"
#include "game/input/TouchArea.h"
#include "game/match/CombatMatchController.h"
#include "game/match/CombatScene.h"
#include "game/match/MatchSounds.h"

#include <string>

namespace tf {

namespace {
UserBoardController* PlayerBoard() {
    PlayerBoardInputController* input = PlayerBoardInputController::Instance();
    return input ? input->UserBoardController.Get() : nullptr;
}
} // namespace

void GearHolderContextUI::Setup(tf::GearHolder& holder) {
    GearHolder = &holder;
    gearIdConnection = holder.onGearIdChanged.Add([this] { RefreshCost(); });
    if (TouchArea) {
        touchedConnection = TouchArea->onTouched.Add([this] { OnTouched(); });
        releasedConnection = TouchArea->onReleased.Add([this] { OnReleased(); });
    }
    // The board is looked up once here, so changes of the cogs are followed only if the board
    // input and its board already exist at this call.
    if (UserBoardController* board = PlayerBoard())
        cogsConnection = board->onCogsChanged.Add([this] { OnCogsChanged(); });
    RefreshCost();
}

void GearHolderContextUI::Cleanup() {
    cogsConnection.Disconnect();
}

const GearData* GearHolderContextUI::OfferedGear() const {
    return GearHolder ? GameData::Get().GetGearData(GearHolder->Id()) : nullptr;
}

void GearHolderContextUI::RefreshCost() {
    const GearData* gear = OfferedGear();
    if (!gear || !CostText) return;
    UserBoardController* board = PlayerBoard();
    CostText->text = std::to_string(gear->Cost);
    CostText->color =
        board && board->HasCogs(gear->Cost) ? engine::Color::White() : engine::Color{1, 0, 0, 1};
}

// The player may take a gear: it is their turn and nothing is in their hand.
bool GearHolderContextUI::CanAct() const {
    PlayerBoardInputController* input = PlayerBoardInputController::Instance();
    return OfferedGear() && input && input->IsInputAvailable() &&
           CombatMatchController::Instance().TurnActiveUser == User::Player;
}

void GearHolderContextUI::OnTouched() {
    if (!CanAct()) return;
    MatchSounds::Play("pop");
    UserBoardController* board = PlayerBoard();
    if (!board || !board->HasCogs(OfferedGear()->Cost)) {
        Utils::DisplayFloatingText("Not enough!", GetTransform().Position(), "floating_text");
        return;
    }
    isHolding = true;
    if (GearController* gear = GearHolder ? GearHolder->Gear() : nullptr) gear->SetHeld(true);
}

void GearHolderContextUI::OnReleased() {
    // Read and cleared first: a release also arrives for presses that OnTouched refused, and those
    // must not buy.
    bool wasHolding = isHolding;
    isHolding = false;
    if (!GearHolder) return;
    PlayerBoardInputController* input = PlayerBoardInputController::Instance();
    UserBoardController* board = PlayerBoard();
    GearController* gear = GearHolder->Gear();
    const GearData* data = OfferedGear();
    // Turn and cogs are checked anew because both can change during the drag.
    if (wasHolding && gear && CanAct() && board->HasCogs(data->Cost)) {
        // Moves the gear to this frame's pointer before its cell is read, since the position from
        // the last update could be a frame old.
        FollowPointer();
        bool inside = false;
        Cell cell = board->GetGridPosition(gear->GetTransform().Position(), inside);
        if (inside && input->CanTake(*gear, cell)) {
            input->Activity.ChangeCogs(*board, -data->Cost, CogsReason::Buy);
            input->Activity.onGearBought.Raise(board->GetUser(), GearInfo::Of(*gear), data->Cost, cell);
            input->InjectInput(*gear);
            // Letting go after the hand-over makes the holder's Gear() null, so the block below
            // skips a sold gear, which stays held for the board input to put down.
            GearHolder->UnattachGear();
            MatchSounds::Play("coin_earn");
        }
    }
    if (GearController* unsold = GearHolder->Gear()) {
        unsold->GetTransform().SetLocalPosition({});
        unsold->SetHeld(false);
    }
    if (input) input->ClearArrow();
}

void GearHolderContextUI::FollowPointer() {
    PlayerBoardInputController* input = PlayerBoardInputController::Instance();
    GearController* gear = GearHolder ? GearHolder->Gear() : nullptr;
    if (!input || !gear) return;
    gear->GetTransform().SetPosition(input->ScreenToWorld(engine::Engine::Current().input.PointerPosition()));
    input->UpdateDirectionalArrow(gear);
}

void GearHolderContextUI::UpdateContextUI() {
    SetShown(!CombatScene::IsBoardCovered() && OfferedGear());
    if (isHolding) FollowPointer();
}

void GearHolderContextUI::SetShown(bool value) {
    if (shown == value) return;
    shown = value;
    // Hidden mid-drag: the gear goes back to its holder unsold.
    if (!value) {
        // Cleared before the touch area is switched off below, as that ends a press with a release
        // and OnReleased would otherwise treat it as a possible purchase.
        isHolding = false;
        if (GearController* unsold = GearHolder ? GearHolder->Gear() : nullptr) unsold->SetHeld(false);
    }
    if (CostText) CostText->SetEnabled(value);
    if (TouchArea) TouchArea->SetEnabled(value);
}

} // namespace tf
