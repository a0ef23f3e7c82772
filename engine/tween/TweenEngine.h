#pragma once

#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenState.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tf::engine {

class GameObject;

// The pool every tween lives in: fixed slots in chunks that never move, reused through a free list,
// so starting and running tweens allocates nothing until the pool is full (then it doubles, with a
// warning). Tweens step in the order they were created. An ended tween keeps its slot until no
// callback of it can be running, so killing from any callback is safe.
class TweenEngine {
public:
    explicit TweenEngine(int capacity);
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The current engine's tweens, or null when no engine runs.
    static TweenEngine* Current();

    // A fresh tween with the default settings. One made before this frame's tween step is stepped in
    // it; one made during the step (from a callback) first moves on the next frame.
    TweenHandle Create(TweenKind kind, float duration);
    // The tween's slot while it runs, else null.
    TweenState* Find(TweenHandle handle);
    // Its callbacks while it runs, else null.
    TweenCallbacks* FindCallbacks(TweenHandle handle);
    bool IsRunning(TweenHandle handle) const;
    // Ends tweens without calling anything.
    void Kill(TweenHandle handle);
    void KillTarget(const GameObject* target);

    size_t RunningCount() const { return runningCount; }
    size_t Capacity() const { return chunks.size() * kChunkSize; }

    void Update(float dt, float unscaledDt);

private:
    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;

    TweenState& Slot(uint32_t index) const { return chunks[index >> kChunkBits][index & (kChunkSize - 1)]; }
    TweenCallbacks& Calls(uint32_t index) const {
        return callbackChunks[index >> kChunkBits][index & (kChunkSize - 1)];
    }
    const TweenState* Resolve(TweenHandle handle) const;
    void Step(uint32_t index, TweenState& s, float dt);
    bool Holds(TweenState& s, GameObject*& target);
    void Begin(TweenState& s, GameObject* target);
    static void Move(const TweenState& s, GameObject& target, float eased);
    static void Set(const TweenState& s, TweenCallbacks& calls, float eased);
    void End(TweenState& s);
    void Recycle(uint32_t index);
    // Recycles every ended slot at once, for when the pool runs dry between frames.
    void Sweep();
    void Grow(size_t slots);

    std::vector<std::unique_ptr<TweenState[]>> chunks;
    std::vector<std::unique_ptr<TweenCallbacks[]>> callbackChunks;
    std::vector<uint32_t> freeSlots; // popped from the back
    std::vector<uint32_t> active;    // creation order; ended ones leave at the next walk
    std::vector<uint32_t> ended;
    size_t runningCount = 0;
    int depth = 0; // steps or recycles on the stack: no full sweep now
};

} // namespace tf::engine
