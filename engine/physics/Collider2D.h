#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BodyLink.h"

class b2Body;
class b2Fixture;
class b2World;
struct b2FixtureDef;

namespace tf::engine {

class PhysicsWorld;
class Rigidbody2D;

// A shape in the 2D simulation. It belongs to the Rigidbody2D on its object, or, without one, to a
// static body of its own. Sizes are in world units; the object's scale does not change them.
class Collider2D : public Component {
public:
    // Centre of the shape relative to its object, turning with it.
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value);
    // A trigger reports overlaps but pushes nothing.
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    Rigidbody2D* AttachedRigidbody() const { return attached; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Derived shapes call this when their size changes.
    void Rebuild();
    virtual b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def) const = 0;

private:
    friend class PhysicsWorld;

    bool IsAttached() const { return fixture != nullptr; }
    void Attach(b2World& world, Rigidbody2D* body);
    void Detach(b2World& world);

    PhysicsWorld* physics = nullptr;
    Vec2 offset;
    bool isTrigger = false;
    b2Fixture* fixture = nullptr;
    Rigidbody2D* attached = nullptr;
    BodyLink ownBody; // the static body used when there is no Rigidbody2D
};

} // namespace tf::engine
