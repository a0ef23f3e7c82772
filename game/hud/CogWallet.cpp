/*
 * Shows the player's purse as a number that runs after the real amount. The combat events set a
 * flag, IsShown combines it with the turn, the overlays and the board, and Update moves the number
 * only while the counter is visible. A change made while it is hidden is therefore counted up once
 * it returns.
 */
#include "game/hud/CogWallet.h"

#include "game/gears/UserBoardController.h"
#include "game/input/PlayerBoardInputController.h"
#include "game/match/CombatMatchController.h"
#include "game/overlays/MatchOverlays.h"

#include <cmath>
#include <string>

namespace tf {

namespace {

// Below this the gap is closed at once, so the count ends on the purse rather than near it.
constexpr float kLanded = 0.01f;

const UserBoardController* PlayerBoard() {
    PlayerBoardInputController* input = PlayerBoardInputController::Instance();
    return input ? input->UserBoardController.Get() : nullptr;
}

} // namespace

void CogWallet::Awake() {
    auto& match = CombatMatchController::Instance();
    combatStart = match.onCombatStart.Add([this] { CombatStart(); });
    combatEnd = match.onCombatEnd.Add([this](User winner) { CombatEnd(winner); });
}

bool CogWallet::IsShown() const {
    if (combat || CombatMatchController::Instance().TurnActiveUser != User::Player) return false;
    MatchOverlays* overlays = MatchOverlays::Instance();
    return !(overlays && overlays->IsThereOverlayActive(true)) && PlayerBoard();
}

void CogWallet::Update() {
    bool shown = IsShown();
    if (Container && Container->ActiveSelf() != shown) Container->SetActive(shown);
    if (!shown) return;
    // IsShown has already made sure that there is a board.
    auto cogs = static_cast<float>(PlayerBoard()->GetCogs());
    // From 0 towards 100 the frames give 30, 51, 65.7, which reads as 66.
    displayedAmount += (cogs - displayedAmount) * CatchUpPerFrame;
    if (std::fabs(cogs - displayedAmount) < kLanded) displayedAmount = cogs;
    if (AmountText)
        AmountText->text = std::to_string(static_cast<long long>(std::nearbyint(displayedAmount)));
}

} // namespace tf
