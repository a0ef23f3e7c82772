/*
 * Forwards each handle call to the current engine, looking the tween up anew every time. A handle
 * holds only an index and a generation, so a chain of setters passes copies that name the same
 * slot. With no engine, or once the tween has ended, the lookup gives null and the setter just
 * returns the handle.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenEngine.h"

#include <algorithm>

namespace tf::engine {

namespace {

TweenState* StateOf(const TweenHandle& h) {
    TweenEngine* engine = TweenEngine::Current();
    return engine ? engine->Find(h) : nullptr;
}

TweenCallbacks* CallbacksOf(const TweenHandle& h) {
    TweenEngine* engine = TweenEngine::Current();
    return engine ? engine->FindCallbacks(h) : nullptr;
}

// Relies on the enum's order: Call, Float, Vector and Colour come before Position, so a new kind
// that moves its object must be placed after them.
bool MovesItsTarget(TweenKind kind) {
    return kind >= TweenKind::Position;
}

} // namespace

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenState* s = StateOf(*this)) s->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    // A negative delay becomes 0.
    if (TweenState* s = StateOf(*this); s && !s->started) s->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle TweenHandle::SetRealTime(bool realTime) const {
    if (TweenState* s = StateOf(*this)) s->realTime = realTime;
    return *this;
}

TweenHandle TweenHandle::SetTarget(Ref<GameObject> target) const {
    if (TweenState* s = StateOf(*this); s && !MovesItsTarget(s->kind)) {
        s->target = target;
        s->hasTarget = true;
    }
    return *this;
}

TweenHandle TweenHandle::SetOnStart(TweenCallback&& f) const {
    if (TweenCallbacks* c = CallbacksOf(*this)) c->onStart = std::move(f);
    return *this;
}

TweenHandle TweenHandle::SetOnUpdate(TweenCallback&& f) const {
    if (TweenCallbacks* c = CallbacksOf(*this)) {
        // Tested before f is moved from below; the flag has to agree with the stored callback, and
        // an empty f clears both.
        StateOf(*this)->updates = static_cast<bool>(f);
        c->onUpdate = std::move(f);
    }
    return *this;
}

TweenHandle TweenHandle::SetOnComplete(TweenCallback&& f) const {
    if (TweenCallbacks* c = CallbacksOf(*this)) c->onComplete = std::move(f);
    return *this;
}

void TweenHandle::Kill() const {
    if (TweenEngine* engine = TweenEngine::Current()) engine->Kill(*this);
}

bool TweenHandle::IsRunning() const {
    TweenEngine* engine = TweenEngine::Current();
    return engine && engine->IsRunning(*this);
}

} // namespace tf::engine
