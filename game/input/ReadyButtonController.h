#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/config/User.h"

namespace tf {

// The button that ends the player's turn. It shows only on the player's turns outside combat and while
// no overlay other than the held turn banner is up; a press ends the turn and pays the turn's cogs.
class ReadyButtonController : public engine::Component {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> CogRewardLabel;

    void OnClick();
    void CombatStart() { combat = true; }
    void CombatEnd(User) { combat = false; }
    bool IsShown() const;
    // Kept hidden, whatever the turn, until let go: a guided turn ends only once its step is done.
    void HoldHidden(bool hold) { heldHidden = hold; }

    void Awake() override;
    void Update() override;

private:
    bool combat = false;
    bool heldHidden = false;
    engine::ScopedConnection clickConnection;
    engine::ScopedConnection combatStartConnection;
    engine::ScopedConnection combatEndConnection;
};

} // namespace tf
