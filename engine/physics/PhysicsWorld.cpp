/*
 * Runs the Box2D world for the 2D bodies and colliders and answers overlap and ray queries on it.
 * A fixed step copies transforms into the bodies, applies queued moves, steps, restores
 * velocities, copies motion back and then hands out the contacts recorded meanwhile. User data
 * pointers lead from fixtures to colliders and from bodies to their links. The lists of bodies and
 * colliders hold plain pointers, so a component must be taken off them before it dies.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Guard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ICollisionListener2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace tf::engine {

namespace {

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// FixedStep uses the result for every body in the world without a null check, so each body must
// carry a BodyLink in its user data from its creation on.
BodyLink* LinkOf(b2Body* body) {
    return reinterpret_cast<BodyLink*>(body->GetUserData().pointer);
}

} // namespace

// Only records: Box2D is mid-step when it calls, and nothing may change the world then.
class PhysicsWorld::ContactCollector final : public b2ContactListener {
public:
    explicit ContactCollector(PhysicsWorld& owner) : owner(owner) {}
    void BeginContact(b2Contact* contact) override { Record(*contact, true); }
    void EndContact(b2Contact* contact) override { Record(*contact, false); }

private:
    void Record(b2Contact& contact, bool begin) {
        // Contacts also end when we remove or switch off a body between steps; those are not reported.
        if (!owner.stepping) return;
        b2Fixture* a = contact.GetFixtureA();
        b2Fixture* b = contact.GetFixtureB();
        // Stored as Refs, so that delivery can tell when an earlier handler has done away with a
        // collider. One sensor is enough to make the pair a trigger contact.
        owner.contacts.push_back({ColliderOf(a), ColliderOf(b), begin, a->IsSensor() || b->IsSensor()});
    }

    PhysicsWorld& owner;
};

// The collector must exist before CreateWorld registers it as the listener. Being declared before
// the world, it is also destroyed after it.
PhysicsWorld::PhysicsWorld() : collector(std::make_unique<ContactCollector>(*this)) {
    CreateWorld();
}

// Defined here because the unique_ptr members need the complete ContactCollector and b2World to
// delete them.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::CreateWorld() {
    world = std::make_unique<b2World>(b2Vec2(0, 0));
    world->SetContactListener(collector.get());
    world->SetContinuousPhysics(settings.continuous);
}

// The continuous flag lives in the Box2D world and has to be passed on; the iteration counts are
// read afresh at each step.
void PhysicsWorld::Configure(const Settings& chosen) {
    settings = chosen;
    world->SetContinuousPhysics(settings.continuous);
}

int PhysicsWorld::BodyCount() const {
    return world->GetBodyCount();
}

void PhysicsWorld::FixedStep(float dt) {
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        LinkOf(b)->PushTransform();
    // This follows the transform push because BeginMove measures the way to its target from the
    // body's current position.
    for (auto* body : moves)
        body->BeginMove(dt);

    stepping = true;
    world->Step(dt, settings.velocityIterations, settings.positionIterations);
    stepping = false;

    // The step has used the move velocities by now; the old ones return before any contact handler
    // can read them.
    for (auto* body : moves)
        body->EndMove();
    moves.clear();
    // The step does not move static or disabled bodies, so they have nothing to write back.
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        if (b->IsEnabled() && b->GetType() != b2_staticBody) LinkOf(b)->PullTransform();
    DeliverContacts();
}

void PhysicsWorld::DeliverContacts() {
    // By index, copying each event: handlers run arbitrary game code.
    for (size_t i = 0; i < contacts.size(); ++i) {
        ContactEvent event = contacts[i];
        // Each side is told in turn, with itself as the own collider. If the first call leaves
        // either Ref empty, the second returns at once.
        Notify(event.a, event.b, event);
        Notify(event.b, event.a, event);
    }
    contacts.clear();
}

void PhysicsWorld::Notify(const Ref<Collider2D>& self, const Ref<Collider2D>& other,
                          const ContactEvent& event) {
    Collider2D* own = self.Get();
    if (!own || !other) return;
    // Handlers may add, remove or destroy anything, so walk a snapshot by handle and look again each time.
    std::vector<Ref<Component>> listeners;
    for (auto& c : own->GetGameObject().Components())
        if (ComponentAs<ICollisionListener2D>(c.get())) listeners.emplace_back(c.get());
    for (auto& ref : listeners) {
        own = self.Get();
        Collider2D* touched = other.Get();
        if (!own || !touched) return;
        Component* c = ref.Get();
        // A listener that an earlier handler destroyed or disabled is passed over and the rest
        // still hear the event, whereas the loss of either collider above ends the round.
        if (!c || !c->IsActiveAndEnabled()) continue;
        auto* listener = ComponentAs<ICollisionListener2D>(c);
        Guarded("Contact handler", c, [&] {
            if (event.trigger) {
                event.begin ? listener->OnTriggerEnter2D(*touched) : listener->OnTriggerExit2D(*touched);
                return;
            }
            Collision2D collision{touched, own, touched->AttachedRigidbody()};
            event.begin ? listener->OnCollisionEnter2D(collision) : listener->OnCollisionExit2D(collision);
        });
    }
}

void PhysicsWorld::SceneUnloaded() {
    // A fresh Box2D world: its broad phase and contact order then depend on this scene alone.
    for (auto* c : colliders)
        c->Detach(*world);
    // Colliders had to let go first, because Box2D destroys a body's fixtures along with it.
    // DestroyBody also saves the velocities that CreateBody starts from below.
    for (auto* body : bodies)
        body->DestroyBody(*world);
    moves.clear();
    contacts.clear();
    // Reset before CreateWorld, which reads the continuous flag from here.
    settings = {};
    CreateWorld();
    // Bodies come back before colliders, since BodyOn finds only those whose link holds a body.
    for (auto* body : bodies)
        body->CreateBody(*world);
    for (auto* c : colliders)
        c->Attach(*world, BodyOn(c->GetGameObject()));
}

// A Rigidbody2D without a live body, such as a disabled one, does not count; its colliders then
// get nullptr and stand on their own.
Rigidbody2D* PhysicsWorld::BodyOn(const GameObject& object) {
    for (auto& c : object.Components())
        if (auto* body = dynamic_cast<Rigidbody2D*>(c.get()); body && body->link.Body()) return body;
    return nullptr;
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    bodies.push_back(&body);
    body.CreateBody(*world);
    // Colliders enabled before the body stood on static bodies of their own; they move onto this one.
    for (auto& c : body.GetGameObject().Components())
        if (auto* collider = dynamic_cast<Collider2D*>(c.get()); collider && collider->IsAttached())
            Reattach(*collider);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    std::erase(bodies, &body);
    // A move left in the queue would reach BeginMove after the link has lost its body.
    std::erase(moves, &body);
    std::vector<Collider2D*> carried;
    GameObject& object = body.GetGameObject();
    for (auto& c : object.Components())
        if (auto* collider = dynamic_cast<Collider2D*>(c.get()); collider && collider->attached == &body) {
            // Done while the body still exists, since destroying it would free the fixture that
            // the collider points to.
            collider->Detach(*world);
            carried.push_back(collider);
        }
    body.DestroyBody(*world);
    // Colliders that stay in the simulation without the body become static ones; when the whole
    // object goes, their own OnDisable follows and there is nothing to rebuild.
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    for (auto* collider : carried)
        collider->Attach(*world, nullptr);
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    colliders.push_back(&collider);
    collider.Attach(*world, BodyOn(collider.GetGameObject()));
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    collider.Detach(*world);
    std::erase(colliders, &collider);
}

void PhysicsWorld::Reattach(Collider2D& collider) {
    collider.Detach(*world);
    collider.Attach(*world, BodyOn(collider.GetGameObject()));
}

// Expects a body that is not queued yet, which MovePosition ensures. A second entry would make
// BeginMove save the move's own velocity as the one to restore.
void PhysicsWorld::QueueMove(Rigidbody2D& body) {
    moves.push_back(&body);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    colliders3D.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    std::erase(colliders3D, &collider);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius) const {
    struct Query final : b2QueryCallback {
        b2CircleShape circle;
        b2Transform identity;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            // The box query only finds candidates by their bounding boxes: with radius 1, a corner
            // of the box lies 1.41 from the centre. The circle already holds world coordinates,
            // hence the identity transform.
            if (b2TestOverlap(&circle, 0, fixture->GetShape(), 0, identity,
                              fixture->GetBody()->GetTransform()))
                found.push_back(ColliderOf(fixture));
            // Returning false would end the query at this fixture.
            return true;
        }
    } query;
    query.circle.m_p = {center.x, center.y};
    query.circle.m_radius = radius;
    query.identity.SetIdentity();
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    world->QueryAABB(&query, box);
    return query.found;
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast2D(Vec2 origin, Vec2 direction, float distance) const {
    Vec2 unit = direction.Normalized();
    // Box2D needs a ray of some length. Written this way, the test turns away a NaN distance as
    // well.
    if (unit == Vec2{} || !(distance > 0)) return std::nullopt;
    struct Cast final : b2RayCastCallback {
        std::optional<RaycastHit2D> nearest;
        float length = 0;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            // Box2D reports fixtures in no order of distance, but the returned fraction shortens
            // the ray, so a later report can replace this one without a comparison. With a length
            // of 10, a fraction of 0.4 is stored as distance 4.
            nearest = RaycastHit2D{
                ColliderOf(fixture), {point.x, point.y}, {normal.x, normal.y}, fraction * length};
            return fraction; // only nearer shapes from here on
        }
    } cast;
    cast.length = distance;
    Vec2 end = origin + unit * distance;
    world->RayCast(&cast, {origin.x, origin.y}, {end.x, end.y});
    return cast.nearest;
}

} // namespace tf::engine
