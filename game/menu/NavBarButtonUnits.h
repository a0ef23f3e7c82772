#pragma once

#include "engine/core/Event.h"
#include "game/menu/NavBarButton.h"

namespace tf {

// The Units tab: the unit collection, marked while an available unit's next level is affordable.
class NavBarButtonUnits : public NavBarButton {
public:
    bool IsUnlocked() const override { return true; }
    bool IsNotifActive() const override;
    void OnSelect(bool fromNavButton) override;
    void OnUnselect(bool fromNavButton) override;

    void Start() override;

private:
    engine::ScopedConnection walletChange;
};

} // namespace tf
