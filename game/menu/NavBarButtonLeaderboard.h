#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/menu/NavBarButton.h"

namespace tf {

class IGamePanelController;

// The Leaderboard tab: the league table, whichever panel the scene gives it as Panel.
class NavBarButtonLeaderboard : public NavBarButton {
public:
    // A component that is a panel (an IGamePanelController).
    engine::Ref<engine::Component> Panel;

    bool IsUnlocked() const override { return true; }
    bool IsNotifActive() const override { return false; }
    void OnSelect(bool fromNavButton) override;
    void OnUnselect(bool fromNavButton) override;

private:
    IGamePanelController* Table() const;
};

} // namespace tf
