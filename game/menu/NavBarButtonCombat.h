#pragma once

#include "game/menu/NavBarButton.h"

namespace tf {

// The Combat tab: the arena panel.
class NavBarButtonCombat : public NavBarButton {
public:
    bool IsUnlocked() const override { return true; }
    bool IsNotifActive() const override { return false; }
    void OnSelect(bool fromNavButton) override;
    void OnUnselect(bool fromNavButton) override;
};

} // namespace tf
