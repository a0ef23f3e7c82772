#pragma once

#include "engine/physics/Collider2D.h"

namespace tf::engine {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);

protected:
    b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def) const override;

private:
    float radius = 0.5f;
};

} // namespace tf::engine
