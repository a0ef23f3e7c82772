#pragma once

#include "engine/core/Handle.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenState.h"

#include <cstdint>
#include <utility>

namespace tf::engine {

class GameObject;

// Names one tween of the current engine. Setters chain and do nothing once the tween has ended, so a
// kept handle is always safe to use:
//   Tween::MoveX(go, 2, 0.3f).SetEase(Ease::InOutBack).SetDelay(0.1f).OnComplete([this] { Land(); });
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle SetEase(Ease ease) const;
    // Only before the tween has started.
    TweenHandle SetDelay(float seconds) const;
    // Runs on real time, unaffected by the time scale (interface fades while the game is paused).
    TweenHandle SetRealTime(bool realTime = true) const;
    // Binds a value tween or delayed call to an object: it ends quietly when the object dies and
    // Tween::KillTarget finds it. Transform tweens are already bound to the object they move.
    TweenHandle SetTarget(Ref<GameObject> target) const;

    // When the delay is over, before the first value is applied.
    template <class F>
    TweenHandle OnStart(F&& f) const {
        return SetOnStart(TweenCallback(std::forward<F>(f)));
    }
    // After every step, once the value is applied.
    template <class F>
    TweenHandle OnUpdate(F&& f) const {
        return SetOnUpdate(TweenCallback(std::forward<F>(f)));
    }
    // Once, after the last value is applied. Not called when the tween is killed or its target dies.
    template <class F>
    TweenHandle OnComplete(F&& f) const {
        return SetOnComplete(TweenCallback(std::forward<F>(f)));
    }

    void Kill() const;
    bool IsRunning() const;
    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenEngine;
    TweenHandle(uint32_t i, uint32_t g) : index(i), generation(g) {}

    TweenHandle SetOnStart(TweenCallback&& f) const;
    TweenHandle SetOnUpdate(TweenCallback&& f) const;
    TweenHandle SetOnComplete(TweenCallback&& f) const;

    uint32_t index = 0;
    uint32_t generation = 0;
};

} // namespace tf::engine
