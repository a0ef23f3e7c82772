#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BodyLink.h"

#include <optional>

class b2World;

namespace tf::engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// A body in the 2D simulation, moving its object. Colliders on the same object give it its shape; it
// is in the simulation while it is enabled on an active object. Angles are in degrees.
class Rigidbody2D : public Component {
public:
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    RigidbodyType2D BodyType() const { return bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    // A body that is not simulated neither moves nor touches anything, nor shows up in queries.
    bool IsSimulated() const { return simulated; }
    void SetSimulated(bool value);
    bool IsRotationFrozen() const { return freezeRotation; }
    void SetFreezeRotation(bool value);
    float Mass() const { return mass; }
    void SetMass(float value);
    float LinearDamping() const { return linearDamping; }
    void SetLinearDamping(float value);

    // Where the simulation has the body, which is where its object was after the last step.
    Vec2 Position() const;
    float Rotation() const;
    // Moves the body to the point during the next step, pushing what is in the way; its velocity is
    // kept for the steps after. Ignored while the body is not in the simulation.
    void MovePosition(Vec2 target);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void CreateBody(b2World& world);
    void DestroyBody(b2World& world);
    void ApplyMass();
    void BeginMove(float dt);
    void EndMove();

    BodyLink link;
    PhysicsWorld* physics = nullptr;
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;
    bool freezeRotation = false;
    float mass = 1;
    float linearDamping = 0;
    // Held here while there is no body, and carried over when the body is rebuilt.
    Vec2 velocity;
    float angularVelocity = 0;
    std::optional<Vec2> moveTarget;
    Vec2 velocityBeforeMove;
};

} // namespace tf::engine
