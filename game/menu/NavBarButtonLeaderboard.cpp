/*
 * Opens and closes the panel the scene assigned to the tab.
 */
#include "game/menu/NavBarButtonLeaderboard.h"

#include "framework/ui/IGamePanelController.h"

namespace tf {

IGamePanelController* NavBarButtonLeaderboard::Table() const {
    // Null when the component is not a panel, and both callers then do nothing.
    return dynamic_cast<IGamePanelController*>(Panel.Get());
}

void NavBarButtonLeaderboard::OnSelect(bool) {
    if (IGamePanelController* table = Table()) table->Display();
}

void NavBarButtonLeaderboard::OnUnselect(bool) {
    if (IGamePanelController* table = Table()) table->Close();
}

} // namespace tf
