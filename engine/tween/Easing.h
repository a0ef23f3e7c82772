#pragma once

#include <cstdint>

namespace tf::engine {

// The standard easing curves, each in its in, out and in-out form.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween uses when nobody picks a curve.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

class Easing {
public:
    // Progress t (clamped to [0, 1]) mapped through the curve; 0 maps to 0 and 1 to 1, while back and
    // elastic curves overshoot in between.
    static float Evaluate(Ease ease, float t);
};

} // namespace tf::engine
