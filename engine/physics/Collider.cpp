#include "engine/physics/Collider.h"

#include "engine/core/Context.h"
#include "engine/physics/PhysicsWorld.h"

namespace tf::engine {

void Collider::OnEnable() {
    physics = &Context::Current().System<PhysicsWorld>();
    physics->AddCollider(*this);
}

void Collider::OnDisable() {
    physics->RemoveCollider(*this);
}

} // namespace tf::engine
