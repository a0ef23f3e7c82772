#pragma once

#include "engine/core/Math.h"

namespace tf::Utils {

// Whether a world point is in the game camera's view widened by a tenth of it on every side, and not
// behind the camera. Nothing is visible without a camera.
bool IsVisible(engine::Vec3 worldPos);

} // namespace tf::Utils
