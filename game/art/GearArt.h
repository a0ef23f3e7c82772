#pragma once

#include "engine/render/Picture.h"

namespace tf {

enum class GearKind { Ticker, Spawner, Multiplier };

// Gears as toothed wheels: teeth with a drop shadow, a shaded rim, spokes and a bright hub. Each kind
// has its metal and tooth count; higher levels are a little larger and warmer.
class GearArt {
public:
    static constexpr float kPixelsPerUnit = 64;

    static engine::Picture Gear(GearKind kind, int level);
    // One of the thin plates stacked on a spawner, one per level.
    static engine::Picture Plate();
};

} // namespace tf
