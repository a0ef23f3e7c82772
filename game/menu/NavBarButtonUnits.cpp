/*
 * Opens the unit list with its tab and keeps the tab's mark in step with the wallet.
 */
#include "game/menu/NavBarButtonUnits.h"

#include "framework/save/PlayerData.h"
#include "game/arena/ArenaController.h"
#include "game/config/GameData.h"
#include "game/menu/UnitListPanel.h"

namespace tf {

bool NavBarButtonUnits::IsNotifActive() const {
    // The first unlocked unit whose next level the wallet covers settles the answer.
    for (const auto& [id, unit] : GameData::Get().UnitData)
        if (ArenaController::Instance().IsUnlocked(unit) && PlayerData::HasSC(unit.GetCost(unit.GetLevel())))
            return true;
    return false;
}

void NavBarButtonUnits::Start() {
    // Held in a member so that the subscription does not outlast the button its callback points
    // to.
    walletChange = PlayerData::onSCWalletChange().Add([this](int64_t) { RefreshNotif(); });
}

void NavBarButtonUnits::OnSelect(bool) {
    if (UnitListPanel* panel = UnitListPanel::Instance()) panel->Display();
}

void NavBarButtonUnits::OnUnselect(bool) {
    if (UnitListPanel* panel = UnitListPanel::Instance()) panel->Close();
}

} // namespace tf
