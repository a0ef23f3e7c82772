#pragma once

#include "engine/core/Math.h"

#include <string>

namespace tf::engine {
class Transform;
}

namespace tf::Utils {

// Scatters count icons of a picture from a screen point, one every 0.05 s, each a short way out in a
// random direction. Each then flies to moveTo (when given) while it shrinks away, or just shrinks away,
// with a "pop"; icons reaching a target give a light haptic pulse each, unless the burst is 20 or more.
// The icons come from the "icon_prefab" template and are made children of parent, on top of it.
void BurstIcons(const std::string& icon, engine::Vec3 position, engine::Transform* parent,
                engine::Transform* moveTo, int count, float AnimationTime, float scale,
                const std::string& highlightText = "");

// The same from a world point, seen through the camera controller's camera; nothing happens without a
// camera controller.
void BurstIconsFromWorld(const std::string& icon, engine::Vec3 worldPosition, engine::Transform* parent,
                         engine::Transform* moveTo, int count, float AnimationTime, float scale,
                         const std::string& highlightText = "");

} // namespace tf::Utils
