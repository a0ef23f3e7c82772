#include "engine/physics/BodyLink.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"

#include <box2d/box2d.h>

#include <cmath>

namespace tf::engine {

void BodyLink::Bind(b2Body* b, Transform& t) {
    body = b;
    transform = &t;
    Remember();
}

void BodyLink::Remember() {
    lastPosition = transform->Position();
    lastRotation = transform->Rotation();
    lastAngle = body->GetAngle();
}

void BodyLink::PushTransform() {
    Vec3 p = transform->Position();
    Quat r = transform->Rotation();
    if (p == lastPosition && r == lastRotation) return;
    float angle = r == lastRotation ? body->GetAngle() : r.EulerAngles().z * kDegToRad;
    TF_ASSERT(IsFinite(Vec2{p.x, p.y}) && std::isfinite(angle),
              "an object's place handed to physics is not finite");
    body->SetTransform({p.x, p.y}, angle);
    body->SetAwake(true);
    Remember();
}

void BodyLink::PullTransform() {
    const b2Vec2& p = body->GetPosition();
    float angle = body->GetAngle();
    bool moved = p.x != lastPosition.x || p.y != lastPosition.y;
    bool turned = angle != lastAngle;
    if (!moved && !turned) return;
    if (moved) transform->SetPosition({p.x, p.y, lastPosition.z});
    if (turned) {
        // Only the angle about z belongs to the simulation; tilts of the object are kept.
        Vec3 euler = transform->EulerAngles();
        euler.z = angle * kRadToDeg;
        transform->SetEulerAngles(euler);
    }
    Remember();
}

} // namespace tf::engine
