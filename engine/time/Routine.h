#pragma once

#include "engine/core/Handle.h"
#include "engine/core/World.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tf::engine {

class Component;
class RoutineScheduler;

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine is waiting for.
struct Wait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until, While, EndOfFrame, Child };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> condition;
};

// A waiting routine: a C++20 coroutine driven once per frame by the scheduler.
//   Routine Blink() { while (true) { co_await WaitSeconds(0.5f); Toggle(); } }
class Routine {
public:
    struct promise_type {
        Wait wait;
        double waitUntil = 0;
        uint64_t suspendedFrame = 0;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;
        bool done = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(Wait w);
        auto await_transform(Routine&& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle) handle.destroy();
    }

    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }

private:
    Handle handle;
};

// The waits a routine can co_await.
Wait WaitSeconds(float seconds);
Wait WaitRealSeconds(float seconds);
Wait NextFrame();
Wait EndOfFrame();
Wait WaitUntil(std::function<bool()> condition);
Wait WaitWhile(std::function<bool()> condition);

struct ChildAwaiter {
    Routine::Handle child;
    // Awaiting an empty routine has nothing to wait for.
    bool await_ready() const noexcept { return !child; }
    void await_suspend(Routine::Handle parent) noexcept;
    void await_resume() const noexcept {}
};

inline auto Routine::promise_type::await_transform(Routine&& c) {
    return ChildAwaiter{c.Release()};
}

// Runs every live routine once per frame in start order. A routine is owned by a component and stops
// when that component's object is switched off or destroyed; ownerless routines run until they end.
class RoutineScheduler final : public DeactivationListener {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();

    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    void StopAllFor(const Component& owner);
    void ComponentDeactivated(const Component& component) override { StopAllFor(component); }
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // The engine sets the clock at the start of every frame, before any game code runs.
    void SetClock(double gameTime, double realTime, uint64_t frame);
    // Resume everything whose wait is over (end-of-frame waits in TickEndOfFrame only).
    void Tick();
    void TickEndOfFrame();

    // The running engine's; nullptr without one.
    static RoutineScheduler* Current();

private:
    struct Entry {
        uint64_t id;
        Routine::Handle root;
        Ref<Component> owner;
        bool owned;
        bool stopped;
    };

    void Resume(size_t index);
    void RunReady(bool endOfFrame);
    bool Ready(Routine::promise_type& p, bool endOfFrame) const;
    static Routine::Handle Innermost(Routine::Handle h);
    void Sweep();

    std::vector<Entry> entries;
    uint64_t nextId = 0;
    int running = 0; // resumes on the stack, during which entries must not be erased
    bool dirty = false;
    double gameTimeNow = 0, realTimeNow = 0;
    uint64_t frameNow = 0;
    Ref<Component> resumingOwner; // whose routine runs now, to name it when it throws
    friend struct ChildAwaiter;
    friend struct Routine::promise_type;
};

} // namespace tf::engine
