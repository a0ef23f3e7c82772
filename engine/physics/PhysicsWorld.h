#pragma once

#include "engine/core/Context.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <memory>
#include <optional>
#include <vector>

class b2World;

namespace tf::engine {

class Collider;
class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
};

// The 2D simulation of the running engine (Box2D, no gravity), stepped at the fixed step; reach it with
// Context::Current().System<PhysicsWorld>(). Each step: moved transforms teleport their bodies, the world
// steps, bodies write their motion back to their transforms, then the contacts found are delivered.
// Box2D calls back only into our collector, so the world never changes inside a callback. It also
// keeps the 3D colliders that Physics::Raycast tests.
class PhysicsWorld final : public EngineSystem {
public:
    // How the solver works. Every scene starts from Box2D's usual settings and sets what it needs once
    // it is built.
    struct Settings {
        int velocityIterations = 8;
        int positionIterations = 3;
        // The time-of-impact pass, which keeps fast bodies from passing through thin ones.
        bool continuous = true;
    };

    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;
    // Starts the next scene on a fresh world, so a scene plays the same every time it is loaded;
    // bodies kept across the load are rebuilt with their velocities.
    void SceneUnloaded() override;

    // Every simulated collider, triggers included, that overlaps the circle.
    std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius) const;
    // The nearest simulated collider along the ray; shapes the ray starts inside are not hit.
    std::optional<RaycastHit2D> Raycast2D(Vec2 origin, Vec2 direction, float distance) const;

    void Configure(const Settings& settings);
    const Settings& CurrentSettings() const { return settings; }

    int BodyCount() const;
    const std::vector<Collider*>& Colliders3D() const { return colliders3D; }

private:
    Settings settings;
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Collider;
    class ContactCollector;
    struct ContactEvent {
        Ref<Collider2D> a, b;
        bool begin = true;
        bool trigger = false;
    };

    void CreateWorld();
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void Reattach(Collider2D& collider);
    void QueueMove(Rigidbody2D& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    static Rigidbody2D* BodyOn(const GameObject& object);
    void DeliverContacts();
    static void Notify(const Ref<Collider2D>& self, const Ref<Collider2D>& other, const ContactEvent& event);

    std::unique_ptr<ContactCollector> collector;
    std::unique_ptr<b2World> world;
    std::vector<Rigidbody2D*> bodies;   // in the simulation, in the order they joined
    std::vector<Collider2D*> colliders; // enabled, in the order they were enabled
    std::vector<Rigidbody2D*> moves;    // with a MovePosition for the next step
    std::vector<ContactEvent> contacts; // found in the current step
    std::vector<Collider*> colliders3D;
    bool stepping = false;
};

} // namespace tf::engine
