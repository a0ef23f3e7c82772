#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/config/User.h"

namespace tf {

// The player's cogs during the player's board turns: hidden in combat, on the opponent's turns and
// under an overlay; the number closes 30 % of the gap to the purse each frame and lands exactly on it.
class CogWallet : public engine::Component {
public:
    static constexpr float CatchUpPerFrame = 0.3f;

    engine::Ref<engine::GameObject> Container;
    engine::Ref<engine::Text> AmountText;

    void CombatStart() { combat = true; }
    void CombatEnd(User) { combat = false; }
    float DisplayedAmount() const { return displayedAmount; }

    void Awake() override;
    void Update() override;

private:
    bool IsShown() const;

    bool combat = false;
    float displayedAmount = 0;
    engine::ScopedConnection combatStart;
    engine::ScopedConnection combatEnd;
};

} // namespace tf
