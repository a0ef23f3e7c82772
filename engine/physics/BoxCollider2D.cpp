#include "engine/physics/BoxCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <box2d/box2d.h>

namespace tf::engine {

void BoxCollider2D::SetSize(Vec2 value) {
    if (!(value.x > 0 && value.y > 0)) {
        Log::Warning("BoxCollider2D on '{}': size must be positive, not ({}, {})", GetGameObject().Name(),
                     value.x, value.y);
        return;
    }
    size = value;
    Rebuild();
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, const b2FixtureDef& def) const {
    b2PolygonShape shape;
    shape.SetAsBox(size.x * 0.5f, size.y * 0.5f, {Offset().x, Offset().y}, 0);
    b2FixtureDef withShape = def;
    withShape.shape = &shape;
    return body.CreateFixture(&withShape);
}

} // namespace tf::engine
