#pragma once

#include "engine/render/Camera.h"

#include <optional>

namespace tf::GroundRay {

// The world's ground is the plane z = 0 that the game camera looks at; "up" points from it towards
// the camera.
inline constexpr engine::Vec3 kUp{0, 0, -1};

// The game camera's ray through the primary pointer; none without a camera.
std::optional<engine::Ray> PointerRay();
// How far along the ray it meets the ground; none when it runs parallel to it or meets it behind
// its origin.
std::optional<float> GroundDistance(const engine::Ray& ray);
// The ground point under the primary pointer.
std::optional<engine::Vec3> PointerGroundPoint();

} // namespace tf::GroundRay
