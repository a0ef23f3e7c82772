#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tf::engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Orthographic camera looking along its local +z. Viewport (0,0) is the bottom left of the view,
// (1,1) the top right, z the distance in front of the camera. Screen points are pixels of the
// backend's view, origin bottom left.
class Camera : public Component {
public:
    float orthographicSize = 5; // half the view height in world units
    Color backgroundColor = Color::Hex(0x1E2430);
    float nearClip = 0.3f;
    float farClip = 1000;

    // The camera tagged "MainCamera", else the first enabled one; nullptr when none.
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;

    float Aspect() const;
    Vec2 ScreenSize() const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;
};

} // namespace tf::engine
