#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/config/User.h"

#include <cmath>
#include <numbers>
#include <string>

namespace tf::engine {
class GameObject;
}

namespace tf {

class HPController;

// The missile of a ranged unit: it flies in an arc to its target and hits it, or, with an area, every
// enemy unit around the point where it lands. It disappears without effect when the combat ends.
class UnitProjectileController : public engine::Component {
public:
    static constexpr float kArcHeight = 5;

    // Set in the template.
    float MovementTime = 1;
    float AoE = 0; // radius hit on landing; 0 for a single target
    std::string AoEVFX;

    // Fast at both ends, slower in the middle.
    static float EaseFastEnds(float t) { return t + 0.1f * std::sin(2 * std::numbers::pi_v<float> * t); }

    void Shoot(HPController& target, int damage, engine::GameObject& source);
    bool IsMoving() const { return isMoving; }

    void Update() override;

private:
    void Land(engine::Vec3 at);

    engine::Vec3 fromPosition;
    engine::Vec3 toPosition;
    int damage = 0;
    engine::Ref<engine::GameObject> source;
    engine::Ref<HPController> target;
    float elapsedTime = 0;
    bool isMoving = true;
    tf::User User = tf::User::Player;
    engine::ScopedConnection combatEndConnection;
};

} // namespace tf
