/*
 * Keeps a component's settings and its b2Body in agreement. Setters store the value and pass it on
 * if the link holds a body, so what is set while disabled takes effect in CreateBody; the getters
 * for motion and place ask the body first, since the simulation changes it. PhysicsWorld decides
 * when the body is made and destroyed, and it calls BeginMove and EndMove around its step. Angles
 * are degrees here and radians in Box2D, converted at each crossing.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Assert.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cmath>

namespace tf::engine {

namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

} // namespace

void Rigidbody2D::OnEnable() {
    physics = &Context::Current().System<PhysicsWorld>();
    physics->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    physics->RemoveBody(*this);
}

void Rigidbody2D::CreateBody(b2World& world) {
    const Transform& t = GetTransform();
    Vec3 p = t.Position();
    b2BodyDef def;
    def.type = ToBox2D(bodyType);
    def.position = {p.x, p.y};
    def.angle = t.EulerAngles().z * kDegToRad;
    def.linearVelocity = {velocity.x, velocity.y};
    def.angularVelocity = angularVelocity * kDegToRad;
    def.linearDamping = linearDamping;
    def.fixedRotation = freezeRotation;
    def.enabled = simulated;
    // PhysicsWorld reads this address back as a BodyLink, so the component must stay where it is
    // in memory while the body exists.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&link);
    link.Bind(world.CreateBody(&def), GetTransform());
    // The body has no shapes yet, so this gives a dynamic one its mass but no rotational inertia.
    ApplyMass();
}

// Saves the motion before it is lost with the body, so that CreateBody can resume it. Clearing the
// target lets a later MovePosition queue the body again.
void Rigidbody2D::DestroyBody(b2World& world) {
    b2Body* body = link.Body();
    velocity = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
    angularVelocity = body->GetAngularVelocity() * kRadToDeg;
    world.DestroyBody(body);
    link.Reset();
    moveTarget.reset();
}

void Rigidbody2D::ApplyMass() {
    b2Body* body = link.Body();
    if (!body || bodyType != RigidbodyType2D::Dynamic) return;
    // Shapes give the mass distribution; the mass itself is ours.
    body->ResetMassData();
    b2MassData data;
    // After the reset this reads what the shapes give, not what the previous SetMassData call
    // left.
    body->GetMassData(&data);
    // Inertia grows in proportion to mass: shapes weighing 4 with inertia 2, on a body of mass 10,
    // give 2 * 10 / 4 = 5. Shapes without weight offer no distribution, so centre and inertia
    // become zero.
    if (data.mass > 0)
        data.I *= mass / data.mass;
    else
        data = {};
    data.mass = mass;
    body->SetMassData(&data);
}

Vec2 Rigidbody2D::Velocity() const {
    if (b2Body* body = link.Body()) return {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
    return velocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    TF_ASSERT(IsFinite(v), "velocity handed to physics is not a finite number");
    velocity = v;
    if (b2Body* body = link.Body()) body->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::AngularVelocity() const {
    if (b2Body* body = link.Body()) return body->GetAngularVelocity() * kRadToDeg;
    return angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    TF_ASSERT(std::isfinite(degreesPerSecond), "angular velocity handed to physics is not a finite number");
    angularVelocity = degreesPerSecond;
    if (b2Body* body = link.Body()) body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType = type;
    if (b2Body* body = link.Body()) {
        body->SetType(ToBox2D(type));
        // Box2D recomputes the mass from the shapes when the type changes, which would replace the
        // mass set here.
        ApplyMass();
    }
}

void Rigidbody2D::SetSimulated(bool value) {
    simulated = value;
    if (b2Body* body = link.Body()) body->SetEnabled(value);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation = value;
    if (b2Body* body = link.Body()) {
        body->SetFixedRotation(value);
        // SetFixedRotation also makes Box2D recompute the mass from the shapes.
        ApplyMass();
    }
}

void Rigidbody2D::SetMass(float value) {
    // Phrased so that NaN is refused too; the old mass then stays.
    if (!(value > 0)) {
        Log::Warning("Rigidbody2D on '{}': mass must be positive, not {}", GetGameObject().Name(), value);
        return;
    }
    mass = value;
    ApplyMass();
}

void Rigidbody2D::SetLinearDamping(float value) {
    TF_ASSERT(std::isfinite(value), "damping handed to physics is not a finite number");
    linearDamping = value;
    if (b2Body* body = link.Body()) body->SetLinearDamping(value);
}

Vec2 Rigidbody2D::Position() const {
    if (b2Body* body = link.Body()) return {body->GetPosition().x, body->GetPosition().y};
    return GetTransform().Position().XY();
}

float Rigidbody2D::Rotation() const {
    if (b2Body* body = link.Body()) return body->GetAngle() * kRadToDeg;
    return GetTransform().EulerAngles().z;
}

void Rigidbody2D::MovePosition(Vec2 target) {
    TF_ASSERT(IsFinite(target), "position handed to physics is not a finite number");
    if (!link.Body()) return;
    // A further call before the step only replaces the target, so the body is queued once and the
    // last target counts.
    if (!moveTarget) physics->QueueMove(*this);
    moveTarget = target;
}

// Sets the velocity needed to cover the gap in one step: from x = 1 to x = 2 with dt 0.02 it is 50
// units per second. Expects a body and a target, which queued bodies have.
void Rigidbody2D::BeginMove(float dt) {
    b2Body* body = link.Body();
    velocityBeforeMove = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
    b2Vec2 delta = b2Vec2(moveTarget->x, moveTarget->y) - body->GetPosition();
    body->SetLinearVelocity((1.0f / dt) * delta);
    body->SetAwake(true);
}

// Also discards whatever collisions did to the velocity during the move, and clears the target so
// that the next MovePosition queues again.
void Rigidbody2D::EndMove() {
    link.Body()->SetLinearVelocity({velocityBeforeMove.x, velocityBeforeMove.y});
    moveTarget.reset();
}

} // namespace tf::engine
