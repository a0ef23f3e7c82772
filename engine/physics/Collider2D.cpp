#include "engine/physics/Collider2D.h"

#include "engine/core/Assert.h"
#include "engine/core/Context.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

namespace tf::engine {

void Collider2D::OnEnable() {
    physics = &Context::Current().System<PhysicsWorld>();
    physics->AddCollider(*this);
}

void Collider2D::OnDisable() {
    physics->RemoveCollider(*this);
}

void Collider2D::SetOffset(Vec2 value) {
    TF_ASSERT(IsFinite(value), "collider offset handed to physics is not a finite number");
    offset = value;
    Rebuild();
}

void Collider2D::SetTrigger(bool value) {
    isTrigger = value;
    Rebuild();
}

void Collider2D::Rebuild() {
    if (physics && IsAttached()) physics->Reattach(*this);
}

void Collider2D::Attach(b2World& world, Rigidbody2D* body) {
    b2Body* target = body ? body->link.Body() : nullptr;
    if (!target) {
        const Transform& t = GetTransform();
        Vec3 p = t.Position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {p.x, p.y};
        def.angle = t.EulerAngles().z * kDegToRad;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&ownBody);
        target = world.CreateBody(&def);
        ownBody.Bind(target, GetTransform());
    }
    b2FixtureDef def;
    def.density = 1;
    def.isSensor = isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture = CreateFixture(*target, def);
    attached = body;
    if (body) body->ApplyMass();
}

void Collider2D::Detach(b2World& world) {
    if (!fixture) return;
    if (attached) {
        attached->link.Body()->DestroyFixture(fixture);
        attached->ApplyMass();
    } else {
        world.DestroyBody(ownBody.Body());
        ownBody.Reset();
    }
    fixture = nullptr;
    attached = nullptr;
}

} // namespace tf::engine
