/*
 * Applies a selection to the whole bar by telling each button whether its type matches.
 */
#include "game/menu/NavBarController.h"

namespace tf {

void NavBarController::Start() {
    for (auto& button : NavBarButtons) {
        if (!button) continue;
        if (button->Notification) button->Notification->SetActive(false);
        button->RefreshStates();
    }
    SetSelection(DefaultSelected, false);
}

void NavBarController::SetSelection(NavBarButtonType type, bool fromNavButton) {
    // Buttons change in list order, so a newly selected tab that stands earlier opens its panel
    // before the old one closes.
    for (auto& button : NavBarButtons)
        if (button) button->Select(button->Type == type, fromNavButton);
}

NavBarButton* NavBarController::GetButton(NavBarButtonType type) const {
    for (auto& button : NavBarButtons)
        if (button && button->Type == type) return button.Get();
    return nullptr;
}

} // namespace tf
