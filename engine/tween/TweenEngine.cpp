#include "engine/tween/TweenEngine.h"

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace tf::engine {

namespace {

Vec3 ToVec3(const float* v) {
    return {v[0], v[1], v[2]};
}
Color ToColor(const float* v) {
    return {v[0], v[1], v[2], v[3]};
}
Quat ToQuat(const float* v) {
    return {v[0], v[1], v[2], v[3]};
}
void Store(float* out, Vec3 v) {
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
}
void Store(float* out, Quat q) {
    out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
}

float& AxisOf(Vec3& v, uint8_t axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Shortest path: the far end turned to the near side, and the arc between the ends. Fixed for the
// whole tween, so worked out when it starts.
void PrepareArc(TweenState& s) {
    float d = s.from[0] * s.to[0] + s.from[1] * s.to[1] + s.from[2] * s.to[2] + s.from[3] * s.to[3];
    if (d < 0) {
        for (float& v : s.to)
            v = -v;
        d = -d;
    }
    s.arcAngle = d < 0.9995f ? std::acos(d) : 0;
    s.arcCosine = d;
    s.arcInverseSine = s.arcAngle != 0 ? 1 / std::sin(s.arcAngle) : 0;
}

// t beyond [0, 1] keeps turning the same way, so back and elastic curves overshoot a rotation as they
// do a position. On the arc, sin((1 - t)a) = sin a cos ta - cos a sin ta: one sine and cosine a step.
Quat Slerp(const TweenState& s, float t) {
    Quat a = ToQuat(s.from), b = ToQuat(s.to);
    if (t == 1) return b; // the last step lands exactly on the end
    if (s.arcAngle != 0) {
        float wb = std::sin(t * s.arcAngle) * s.arcInverseSine;
        float wa = std::cos(t * s.arcAngle) - s.arcCosine * wb;
        return {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
    }
    // Ends this close: a straight line, back onto the unit sphere.
    Quat q{(1 - t) * a.x + t * b.x, (1 - t) * a.y + t * b.y, (1 - t) * a.z + t * b.z,
           (1 - t) * a.w + t * b.w};
    float n = 1 / std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x * n, q.y * n, q.z * n, q.w * n};
}

} // namespace

TweenEngine::TweenEngine(int capacity) {
    Grow(static_cast<size_t>(std::max(capacity, 1)));
}

TweenEngine* TweenEngine::Current() {
    return Context::HasCurrent() ? Context::Current().Find<TweenEngine>() : nullptr;
}

void TweenEngine::Grow(size_t slots) {
    size_t first = Capacity();
    size_t wanted = (slots + kChunkSize - 1) / kChunkSize;
    for (size_t i = 0; i < wanted; ++i) {
        chunks.push_back(std::make_unique<TweenState[]>(kChunkSize));
        callbackChunks.push_back(std::make_unique<TweenCallbacks[]>(kChunkSize));
    }
    size_t total = Capacity();
    // During a walk the list holds the old entries and those made meanwhile.
    active.reserve(2 * total);
    ended.reserve(total);
    freeSlots.reserve(total);
    // Lowest slots first, so runs with the same inputs use the same slots.
    for (size_t i = total; i > first; --i)
        freeSlots.push_back(static_cast<uint32_t>(i - 1));
}

TweenHandle TweenEngine::Create(TweenKind kind, float duration) {
    if (freeSlots.empty() && depth == 0) Sweep();
    if (freeSlots.empty()) {
        size_t capacity = Capacity();
        Log::Warning("Tween capacity of {} reached; growing to {}", capacity, capacity * 2);
        Grow(capacity);
    }
    uint32_t index = freeSlots.back();
    freeSlots.pop_back();
    TweenState& s = Slot(index);
    s.alive = true;
    s.kind = kind;
    s.duration = std::max(duration, 0.0f);
    active.push_back(index);
    runningCount++;
    return {index, s.generation};
}

const TweenState* TweenEngine::Resolve(TweenHandle h) const {
    if (h.index >= Capacity()) return nullptr;
    const TweenState& s = Slot(h.index);
    return s.alive && s.generation == h.generation ? &s : nullptr;
}

TweenState* TweenEngine::Find(TweenHandle h) {
    return const_cast<TweenState*>(Resolve(h));
}

TweenCallbacks* TweenEngine::FindCallbacks(TweenHandle h) {
    return Resolve(h) ? &Calls(h.index) : nullptr;
}

bool TweenEngine::IsRunning(TweenHandle h) const {
    return Resolve(h) != nullptr;
}

void TweenEngine::Kill(TweenHandle h) {
    if (TweenState* s = Find(h)) End(*s);
}

void TweenEngine::KillTarget(const GameObject* target) {
    if (!target) return;
    for (uint32_t index : active) {
        TweenState& s = Slot(index);
        if (s.alive && s.hasTarget && s.target == target) End(s);
    }
}

void TweenEngine::End(TweenState& s) {
    s.alive = false;
    runningCount--;
}

void TweenEngine::Update(float dt, float unscaledDt) {
    // One walk steps every tween and compacts the list; tweens made during the walk were appended and
    // close the gap afterwards. An ended slot is recycled as soon as its step has returned, and before
    // its completion runs, so the tween that completion starts can take the same slot.
    depth++;
    size_t count = active.size(), kept = 0;
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = active[i];
        TweenState& s = Slot(index);
        if (s.alive) Step(index, s, s.realTime ? unscaledDt : dt);
        if (s.alive) {
            active[kept++] = index;
            continue;
        }
        TweenCallback onComplete = s.completed ? std::move(Calls(index).onComplete) : TweenCallback{};
        Ref<GameObject> target = onComplete ? s.target : Ref<GameObject>{};
        Recycle(index);
        if (onComplete) Guarded("Tween completion", target.Get(), onComplete);
    }
    active.erase(active.begin() + static_cast<std::ptrdiff_t>(kept),
                 active.begin() + static_cast<std::ptrdiff_t>(count));
    depth--;
}

bool TweenEngine::Holds(TweenState& s, GameObject*& target) {
    if (!s.alive) return false;
    if (!s.hasTarget) return true;
    target = s.target.Get();
    if (target) return true;
    End(s); // the object died: no callbacks
    return false;
}

void TweenEngine::Step(uint32_t index, TweenState& s, float dt) {
    GameObject* target = nullptr;
    if (!Holds(s, target)) return;
    s.elapsed += dt;
    if (s.elapsed < s.delay) return;
    if (!s.started) {
        s.started = true;
        Begin(s, target);
        if (TweenCallback& onStart = Calls(index).onStart) {
            Guarded("Tween start", target, onStart);
            if (!Holds(s, target)) return;
        }
    }
    double progress = s.duration > 0 ? (s.elapsed - s.delay) / s.duration : 1.0;
    bool done = progress >= 1;
    float eased = Easing::Evaluate(s.ease, done ? 1.0f : static_cast<float>(progress));
    if (s.kind >= TweenKind::Position) {
        // Moving an object runs no code of the game's: the tween and its target are still there.
        if (target) Move(s, *target, eased);
    } else if (s.kind != TweenKind::Call) {
        Guarded("Tween setter", target, [&] { Set(s, Calls(index), eased); });
        if (!Holds(s, target)) return;
    }
    if (s.updates) {
        Guarded("Tween update", target, Calls(index).onUpdate);
        if (!Holds(s, target)) return;
    }
    if (!done) return;
    End(s);
    s.completed = true; // the walk in Update runs the completion
}

void TweenEngine::Begin(TweenState& s, GameObject* target) {
    if (!target) return;
    const Transform& t = target->GetTransform();
    switch (s.kind) {
    case TweenKind::Position:
        Store(s.from, t.Position());
        break;
    case TweenKind::LocalPosition:
        Store(s.from, t.LocalPosition());
        break;
    case TweenKind::PositionAxis: {
        Vec3 p = t.Position();
        s.from[0] = AxisOf(p, s.axis);
        break;
    }
    case TweenKind::LocalPositionAxis: {
        Vec3 p = t.LocalPosition();
        s.from[0] = AxisOf(p, s.axis);
        break;
    }
    case TweenKind::Scale:
        Store(s.from, t.LocalScale());
        break;
    case TweenKind::Rotation:
        Store(s.from, t.Rotation());
        PrepareArc(s);
        break;
    case TweenKind::LocalRotation:
        Store(s.from, t.LocalRotation());
        PrepareArc(s);
        break;
    default:
        break;
    }
}

void TweenEngine::Set(const TweenState& s, TweenCallbacks& calls, float e) {
    switch (s.kind) {
    case TweenKind::Float:
        std::get<FloatSetter>(calls.setter)(Lerp(s.from[0], s.to[0], e));
        break;
    case TweenKind::Vector:
        std::get<VectorSetter>(calls.setter)(Vec3::Lerp(ToVec3(s.from), ToVec3(s.to), e));
        break;
    case TweenKind::Colour:
        std::get<ColorSetter>(calls.setter)(Color::Lerp(ToColor(s.from), ToColor(s.to), e));
        break;
    default:
        break;
    }
}

void TweenEngine::Move(const TweenState& s, GameObject& target, float e) {
    Transform& t = target.GetTransform();
    switch (s.kind) {
    case TweenKind::Position:
        t.SetPosition(Vec3::Lerp(ToVec3(s.from), ToVec3(s.to), e));
        break;
    case TweenKind::LocalPosition:
        t.SetLocalPosition(Vec3::Lerp(ToVec3(s.from), ToVec3(s.to), e));
        break;
    case TweenKind::PositionAxis: {
        // Only this axis: another tween may be moving the others at the same time.
        Vec3 p = t.Position();
        AxisOf(p, s.axis) = Lerp(s.from[0], s.to[0], e);
        t.SetPosition(p);
        break;
    }
    case TweenKind::LocalPositionAxis: {
        Vec3 p = t.LocalPosition();
        AxisOf(p, s.axis) = Lerp(s.from[0], s.to[0], e);
        t.SetLocalPosition(p);
        break;
    }
    case TweenKind::Scale:
        t.SetLocalScale(Vec3::Lerp(ToVec3(s.from), ToVec3(s.to), e));
        break;
    case TweenKind::Rotation:
        t.SetRotation(Slerp(s, e));
        break;
    case TweenKind::LocalRotation:
        t.SetLocalRotation(Slerp(s, e));
        break;
    default:
        break;
    }
}

void TweenEngine::Recycle(uint32_t index) {
    // Dropping the callbacks runs the destructors of their captures, which may kill or start tweens;
    // the slot joins the free list only once it is clean.
    depth++;
    Calls(index) = TweenCallbacks{};
    TweenState& s = Slot(index);
    uint32_t generation = s.generation + 1;
    s = TweenState{};
    s.generation = generation == 0 ? 1 : generation;
    freeSlots.push_back(index);
    depth--;
}

void TweenEngine::Sweep() {
    size_t kept = 0;
    for (uint32_t index : active) {
        if (Slot(index).alive)
            active[kept++] = index;
        else
            ended.push_back(index);
    }
    active.resize(kept);
    for (size_t i = 0; i < ended.size(); ++i)
        Recycle(ended[i]);
    ended.clear();
}

} // namespace tf::engine
