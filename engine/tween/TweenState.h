#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "engine/tween/InlineFunction.h"

#include <cstdint>
#include <variant>

namespace tf::engine {

class GameObject;

// What a tween drives. Transform kinds move their target object; the others call a setter.
enum class TweenKind : uint8_t {
    Call,
    Float,
    Vector,
    Colour,
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    Scale,
    Rotation,
    LocalRotation,
};

using TweenCallback = InlineFunction<void()>;
using FloatSetter = InlineFunction<void(float)>;
using VectorSetter = InlineFunction<void(Vec3)>;
using ColorSetter = InlineFunction<void(Color)>;

// One slot of the tween pool: what every step reads, kept small so that thousands of running tweens
// stay in the cache. Transform tweens read their start value when their delay is over, so a delayed
// tween starts from wherever the object is by then.
struct TweenState {
    double elapsed = 0; // since creation, delay included
    float delay = 0;
    float duration = 0;
    uint32_t generation = 1;
    TweenKind kind = TweenKind::Call;
    Ease ease = kDefaultEase;
    uint8_t axis = 0;
    bool alive = false;
    bool started = false;
    bool completed = false;
    bool realTime = false;
    bool hasTarget = false;
    bool updates = false; // it has an update callback
    Ref<GameObject> target;
    float from[4] = {};
    float to[4] = {};
    // A rotation's arc, worked out once it starts: its angle (0 when the ends are too close to
    // interpolate on the sphere), that angle's cosine and the inverse of its sine.
    float arcAngle = 0;
    float arcCosine = 1;
    float arcInverseSine = 0;
};

// What the slot of the same index calls: apart from the state, since most steps call nothing.
struct TweenCallbacks {
    std::variant<std::monostate, FloatSetter, VectorSetter, ColorSetter> setter;
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onComplete;
};

} // namespace tf::engine
