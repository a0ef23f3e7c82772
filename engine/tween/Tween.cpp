/*
 * Builds tweens and hands them to the current TweenEngine, which steps them later. The public
 * functions pack their end values into float arrays and pass them to MakeValue, which feeds a
 * setter, or MakeTransform, which moves an object. Both create the tween first and then fill in
 * its state through the handle. If there is no engine, setter or object, the handle comes back as
 * it was default-made and nothing is started.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Misuse.h"
#include "engine/tween/TweenEngine.h"

#include <algorithm>

namespace tf::engine {

namespace {

// Writes the handle only when an engine is running. The tween is in the engine's active list from
// here on, so callers complete its state before they return.
TweenEngine* EngineFor(TweenKind kind, float duration, TweenHandle& handle) {
    TweenEngine* engine = TweenEngine::Current();
    TF_FAIL_IF_V(!engine, nullptr, "Tween not started: no engine is running");
    handle = engine->Create(kind, duration);
    return engine;
}

TweenState* Make(TweenKind kind, float duration, TweenHandle& handle) {
    TweenEngine* engine = EngineFor(kind, duration, handle);
    return engine ? engine->Find(handle) : nullptr;
}

// The setter's type has to match kind: TweenEngine::Set fetches it with std::get according to
// kind, and a mismatch would throw at each step.
template <class Setter>
TweenHandle MakeValue(TweenKind kind, const float* from, const float* to, int count, float duration,
                      Setter&& setter) {
    TweenHandle handle;
    // Checked before the tween is created, so a refused one takes no slot.
    TF_FAIL_IF_V(!setter, handle, "Tween not started: it has no setter");
    if (TweenEngine* engine = EngineFor(kind, duration, handle)) {
        TweenState* s = engine->Find(handle);
        for (int i = 0; i < count; ++i) {
            s->from[i] = from[i];
            s->to[i] = to[i];
        }
        engine->FindCallbacks(handle)->setter = std::forward<Setter>(setter);
    }
    return handle;
}

// Leaves the from values unset: TweenEngine::Begin reads them off the object once the delay is
// over, so a delayed move starts from wherever the object is by then.
TweenHandle MakeTransform(TweenKind kind, const Ref<GameObject>& target, const float* to, int count,
                          float duration, uint8_t axis = 0) {
    TweenHandle handle;
    TF_FAIL_IF_V(!target, handle, "Tween not started: its object is gone");
    if (TweenState* s = Make(kind, duration, handle)) {
        s->target = target;
        // Stays true after the object dies, which lets the engine tell a lost target from a tween
        // that never had one.
        s->hasTarget = true;
        s->axis = axis;
        for (int i = 0; i < count; ++i)
            s->to[i] = to[i];
    }
    return handle;
}

TweenHandle MakeVector(TweenKind kind, const Ref<GameObject>& target, Vec3 to, float duration) {
    const float v[3] = {to.x, to.y, to.z};
    return MakeTransform(kind, target, v, 3, duration);
}

// The axis is 0 for x, 1 for y and 2 for z. Passing the parameter's address is enough, as the
// value is copied during the call.
TweenHandle MakeAxis(TweenKind kind, const Ref<GameObject>& target, uint8_t axis, float to, float duration) {
    return MakeTransform(kind, target, &to, 1, duration, axis);
}

// Stored in the order x, y, z, w, which the engine reads back. Turning between quaternions takes
// the short way: from no rotation, 350 degrees about one axis becomes 10 degrees backwards.
TweenHandle MakeRotation(TweenKind kind, const Ref<GameObject>& target, Vec3 euler, float duration) {
    Quat q = Quat::Euler(euler);
    const float v[4] = {q.x, q.y, q.z, q.w};
    return MakeTransform(kind, target, v, 4, duration);
}

} // namespace

// A zero or negative duration counts as 0, so the first step after the delay passes the end value
// to the setter.
TweenHandle Tween::Value(float from, float to, float duration, FloatSetter setter) {
    return MakeValue(TweenKind::Float, &from, &to, 1, duration, std::move(setter));
}

TweenHandle Tween::Value(Vec3 from, Vec3 to, float duration, VectorSetter setter) {
    const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    return MakeValue(TweenKind::Vector, a, b, 3, duration, std::move(setter));
}

TweenHandle Tween::Value(Color from, Color to, float duration, ColorSetter setter) {
    const float a[4] = {from.r, from.g, from.b, from.a}, b[4] = {to.r, to.g, to.b, to.a};
    return MakeValue(TweenKind::Colour, a, b, 4, duration, std::move(setter));
}

TweenHandle Tween::Move(Ref<GameObject> target, Vec3 to, float duration) {
    return MakeVector(TweenKind::Position, target, to, duration);
}
TweenHandle Tween::MoveX(Ref<GameObject> target, float to, float duration) {
    return MakeAxis(TweenKind::PositionAxis, target, 0, to, duration);
}
TweenHandle Tween::MoveY(Ref<GameObject> target, float to, float duration) {
    return MakeAxis(TweenKind::PositionAxis, target, 1, to, duration);
}
TweenHandle Tween::MoveZ(Ref<GameObject> target, float to, float duration) {
    return MakeAxis(TweenKind::PositionAxis, target, 2, to, duration);
}
TweenHandle Tween::LocalMove(Ref<GameObject> target, Vec3 to, float duration) {
    return MakeVector(TweenKind::LocalPosition, target, to, duration);
}
TweenHandle Tween::LocalMoveX(Ref<GameObject> target, float to, float duration) {
    return MakeAxis(TweenKind::LocalPositionAxis, target, 0, to, duration);
}
TweenHandle Tween::LocalMoveY(Ref<GameObject> target, float to, float duration) {
    return MakeAxis(TweenKind::LocalPositionAxis, target, 1, to, duration);
}
TweenHandle Tween::LocalMoveZ(Ref<GameObject> target, float to, float duration) {
    return MakeAxis(TweenKind::LocalPositionAxis, target, 2, to, duration);
}

TweenHandle Tween::Scale(Ref<GameObject> target, Vec3 to, float duration) {
    return MakeVector(TweenKind::Scale, target, to, duration);
}
// The value is the final scale, not a multiplier: 2 on an object at scale 3 ends at 2.
TweenHandle Tween::Scale(Ref<GameObject> target, float to, float duration) {
    return MakeVector(TweenKind::Scale, target, {to, to, to}, duration);
}

TweenHandle Tween::Rotate(Ref<GameObject> target, Vec3 eulerTo, float duration) {
    return MakeRotation(TweenKind::Rotation, target, eulerTo, duration);
}
TweenHandle Tween::LocalRotate(Ref<GameObject> target, Vec3 eulerTo, float duration) {
    return MakeRotation(TweenKind::LocalRotation, target, eulerTo, duration);
}

// A tween of zero duration whose delay does the waiting: with 1.2, the first Update that brings
// elapsed to 1.2 or more finds it done and runs the callback as its completion. A negative delay
// counts as 0, and even then the callback waits for an Update instead of running here. Killing the
// tween earlier drops the callback unrun.
TweenHandle Tween::DelayedCall(float delay, TweenCallback callback) {
    TweenHandle handle;
    if (TweenEngine* engine = EngineFor(TweenKind::Call, 0, handle)) {
        engine->Find(handle)->delay = std::max(delay, 0.0f);
        engine->FindCallbacks(handle)->onComplete = std::move(callback);
    }
    return handle;
}

void Tween::Kill(TweenHandle handle) {
    handle.Kill();
}

// Reaches each living tween that has this target, and their completions do not run. A reference to
// a dead object gives null, which the engine ignores.
void Tween::KillTarget(Ref<GameObject> target) {
    if (TweenEngine* engine = TweenEngine::Current()) engine->KillTarget(target.Get());
}

bool Tween::IsRunning(TweenHandle handle) {
    return handle.IsRunning();
}

} // namespace tf::engine
