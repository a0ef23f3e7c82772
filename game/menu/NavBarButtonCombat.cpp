/*
 * Shows the arena panel while its tab is selected, and does nothing when no panel exists.
 */
#include "game/menu/NavBarButtonCombat.h"

#include "game/arena/ArenaPanel.h"

namespace tf {

void NavBarButtonCombat::OnSelect(bool) {
    if (ArenaPanel* panel = ArenaPanel::Instance()) panel->Display();
}

void NavBarButtonCombat::OnUnselect(bool) {
    if (ArenaPanel* panel = ArenaPanel::Instance()) panel->Close();
}

} // namespace tf
