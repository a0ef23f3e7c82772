#pragma once

#include "engine/core/Math.h"

class b2Body;

namespace tf::engine {

class Transform;

// Ties a Box2D body to the Transform of its object. Game code moves objects through their transforms;
// such a move teleports the body before the next step, and the body's own motion is written back after it.
class BodyLink {
public:
    void Bind(b2Body* body, Transform& transform);
    void Reset() { body = nullptr; }
    b2Body* Body() const { return body; }

    // Transform -> body, when the transform was moved since the last sync.
    void PushTransform();
    // Body -> transform, when the simulation moved the body.
    void PullTransform();

private:
    void Remember();

    b2Body* body = nullptr;
    Transform* transform = nullptr;
    // What the transform read after the last sync; compared exactly, so a write-back is not mistaken for a
    // move.
    Vec3 lastPosition;
    Quat lastRotation;
    float lastAngle = 0; // radians, as the body held it
};

} // namespace tf::engine
