#pragma once

#include "engine/physics/Collider2D.h"

namespace tf::engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return size; }
    void SetSize(Vec2 value);

protected:
    b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def) const override;

private:
    Vec2 size{1, 1};
};

} // namespace tf::engine
