#pragma once

#include "engine/core/Math.h"
#include "game/config/User.h"

#include <string>

namespace tf {

// What the boards and gears ask of the combat scene around them: whether combat or sudden death is on,
// whether an overlay or a panel pauses the match, and the units the spawner gears order. The combat
// scene controller implements it; the newest one alive in the running engine is the current one. Without any,
// a board stands on its own: never in combat, nothing shown over it, and orders for units are dropped.
class CombatScene {
public:
    CombatScene();
    virtual ~CombatScene();
    CombatScene(const CombatScene&) = delete;
    CombatScene& operator=(const CombatScene&) = delete;

    static CombatScene* Current();
    // Whether a panel or an overlay (other than a held one) covers the current scene's boards.
    static bool IsBoardCovered();

    virtual bool IsCombatActive() const = 0;
    virtual bool IsSuddenDeathActive() const = 0;
    // ignoreHold: an overlay held on screen (the player's turn banner) does not count.
    virtual bool IsOverlayActive(bool ignoreHold) const = 0;
    virtual bool IsPanelOpen() const = 0;
    virtual void SpawnUnit(const std::string& id, User user, engine::Vec3 fromPosition, int unitLevel,
                           float powerMult) = 0;
};

} // namespace tf
