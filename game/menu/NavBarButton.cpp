/*
 * Passes a tab's click to the bar and turns the selection that comes back into looks and the open
 * or close hook. A press never marks the tab itself: the bar calls Select on it.
 */
#include "game/menu/NavBarButton.h"

#include "framework/ui/Show.h"
#include "game/menu/NavBarController.h"

namespace tf {

void NavBarButton::Awake() {
    if (Button) Button->onClick.Add(this, [this] { OnButtonPress(); });
}

void NavBarButton::OnButtonPress() {
    if (!IsUnlocked()) {
        ShowLockMessage();
        return;
    }
    if (selected) return;
    if (NavBarController* bar = NavBarController::Instance()) bar->SetSelection(Type, true);
}

void NavBarButton::Select(bool select, bool fromNavButton) {
    // Repeating the current state runs no hook, so a selection sent to the whole bar acts only on
    // tabs that change.
    if (selected == select) return;
    selected = select;
    RefreshStates();
    if (select)
        OnSelect(fromNavButton);
    else
        OnUnselect(fromNavButton);
}

void NavBarButton::RefreshStates() {
    bool unlocked = IsUnlocked();
    Show(LockedState, !unlocked);
    Show(NotSelectedState, unlocked && !selected);
    Show(SelectedState, unlocked && selected);
    RefreshNotif();
}

void NavBarButton::RefreshNotif() {
    Show(Notification, IsNotifActive() && IsUnlocked());
}

} // namespace tf
