#pragma once

#include "engine/physics/PhysicsWorld.h"

namespace tf {

// The physics of a combat: crowds of slow circles pushing on flat ground. Nothing moves far enough in
// one step to pass through a collider, so the time-of-impact pass (which walks every contact every
// step) is off, and half Box2D's usual solver iterations hold a crowd together well enough.
inline constexpr engine::PhysicsWorld::Settings kCombatPhysics{
    .velocityIterations = 4, .positionIterations = 2, .continuous = false};

} // namespace tf
