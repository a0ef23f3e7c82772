#include "engine/physics/CircleCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <box2d/box2d.h>

namespace tf::engine {

void CircleCollider2D::SetRadius(float value) {
    if (!(value > 0)) {
        Log::Warning("CircleCollider2D on '{}': radius must be positive, not {}", GetGameObject().Name(),
                     value);
        return;
    }
    radius = value;
    Rebuild();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, const b2FixtureDef& def) const {
    b2CircleShape shape;
    shape.m_p = {Offset().x, Offset().y};
    shape.m_radius = radius;
    b2FixtureDef withShape = def;
    withShape.shape = &shape;
    return body.CreateFixture(&withShape);
}

} // namespace tf::engine
