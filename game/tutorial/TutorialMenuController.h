#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"

#include <optional>

namespace tf::engine {
class Transform;
}

namespace tf {

// Walks a new player through the menu on every visit until two matches are won: open the units, a
// unit, upgrade it, close it, open the arena and battle. A finger moves from button to button as
// each step is done; nothing is forced, and each step waits for as long as the player does something
// else. A step already done passes at once.
class TutorialMenuController : public engine::Component {
public:
    static constexpr int ActiveUntilWins = 2;
    static constexpr const char* OpeningDialog = "dialog_unit_collection";

    // The step the finger shows, 1 to 6; 0 before the walk-through starts or without one.
    int Step() const { return step; }
    engine::GameObject* Finger() const { return finger.Get(); }

    void SetupBasicTutorial();

    void Start() override;

private:
    engine::Routine UpgradeAndFight();
    // Points the finger at the target, shifted by `at` from its middle when given.
    void PutFinger(engine::Transform* target, std::optional<engine::Vec2> at);

    engine::Ref<engine::GameObject> finger;
    int step = 0;
};

} // namespace tf
