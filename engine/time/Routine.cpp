/*
 * Drives C++20 coroutines as routines that wait across frames. Start runs a routine to its first
 * wait, which await_transform records in the coroutine's promise; Tick and TickEndOfFrame test
 * that wait against the clock given to SetClock and resume the routine once it is over, so the
 * clock has to be set before them. A routine that awaits another forms a chain of frames under one
 * entry, and just the innermost frame runs or waits. Stopping marks an entry; Sweep frees its
 * frames when no routine is on the stack.
 */
#include "engine/time/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Misuse.h"

#include <algorithm>
#include <utility>

namespace tf::engine {

Wait WaitSeconds(float seconds) {
    return {Wait::Kind::GameSeconds, seconds, {}};
}
Wait WaitRealSeconds(float seconds) {
    return {Wait::Kind::RealSeconds, seconds, {}};
}
Wait NextFrame() {
    return {Wait::Kind::NextFrame, 0, {}};
}
Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame, 0, {}};
}
Wait WaitUntil(std::function<bool()> condition) {
    return {Wait::Kind::Until, 0, std::move(condition)};
}
Wait WaitWhile(std::function<bool()> condition) {
    return {Wait::Kind::While, 0, std::move(condition)};
}

// Swallows the exception instead of rethrowing it, so resume() returns normally to Resume, which
// then restores its counter. Final suspension follows and sets done; if a child threw, its parent
// carries on as after a normal end.
void Routine::promise_type::unhandled_exception() {
    // The routine ends here; its owner's object is named in the log.
    RoutineScheduler* s = RoutineScheduler::Current();
    ReportCallbackFailure("Routine", s ? s->resumingOwner.Get() : nullptr);
}

// Suspends even for zero seconds and fixes the deadline now: WaitSeconds(0.5f) at game time 10
// stores a waitUntil of 10.5.
std::suspend_always Routine::promise_type::await_transform(Wait w) {
    RoutineScheduler* s = RoutineScheduler::Current();
    wait = std::move(w);
    suspendedFrame = s ? s->frameNow : 0;
    if (wait.kind == Wait::Kind::GameSeconds) waitUntil = (s ? s->gameTimeNow : 0) + wait.seconds;
    if (wait.kind == Wait::Kind::RealSeconds) waitUntil = (s ? s->realTimeNow : 0) + wait.seconds;
    return {};
}

void ChildAwaiter::await_suspend(Routine::Handle parent) noexcept {
    // The scheduler sees a runnable child at the bottom of the chain and starts it at once.
    parent.promise().wait = {Wait::Kind::Child, 0, {}};
    parent.promise().child = child;
    // The way back: Resume follows this link to wake the parent once the child is done.
    child.promise().parent = parent;
    child.promise().wait = {};
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries)
        e.stopped = true;
    running = 0;
    Sweep();
}

RoutineScheduler* RoutineScheduler::Current() {
    return Context::HasCurrent() ? Context::Current().Find<RoutineScheduler>() : nullptr;
}

Routine::Handle RoutineScheduler::Innermost(Routine::Handle h) {
    while (h.promise().child)
        h = h.promise().child;
    return h;
}

// Ids start at 1, so 0 can mean no routine. A routine that ends before its first wait has run in
// full, yet yields an empty handle.
RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) return {};
    uint64_t id = ++nextId;
    // The owned flag tells a routine whose owner has died from one that never had an owner.
    entries.push_back({id, routine.Release(), Ref<Component>(owner), owner != nullptr, false});
    Resume(entries.size() - 1);
    Sweep();
    return IsRunning({id}) ? RoutineHandle{id} : RoutineHandle{};
}

// Runs one entry until it waits, ends or is stopped. The loop lets a child start, finish and hand
// back to its parent within a single call. The innermost wait must be None on entry, or nothing is
// resumed.
void RoutineScheduler::Resume(size_t index) {
    running++;
    // Saved and put back, because a routine may start another, which nests a second Resume inside
    // this one.
    Ref<Component> outer = std::exchange(resumingOwner, entries[index].owner);
    while (true) {
        Entry& e = entries[index];
        if (e.stopped) break;
        Routine::Handle h = Innermost(e.root);
        if (h.promise().done) {
            if (h == e.root) {
                e.stopped = true;
                dirty = true;
                break;
            }
            // The finished child is unlinked before its frame is destroyed, so Innermost next
            // finds the parent, whose cleared wait lets it run on at once.
            Routine::Handle parent = h.promise().parent;
            parent.promise().child = {};
            parent.promise().wait = {};
            h.destroy();
            continue;
        }
        if (h.promise().wait.kind != Wait::Kind::None) break;
        h.resume(); // may start routines, which can grow `entries`
    }
    resumingOwner = outer;
    running--;
}

// The frame comparisons make WaitSeconds(0) resume in a later frame, not the current one.
// Conditions have no such check and are not called in the end-of-frame pass. An empty Until is not
// ready, an empty While is.
bool RoutineScheduler::Ready(Routine::promise_type& p, bool endOfFrame) const {
    using K = Wait::Kind;
    const Wait& w = p.wait;
    if (endOfFrame) return w.kind == K::EndOfFrame;
    switch (w.kind) {
    case K::None:
        return true;
    case K::NextFrame:
        return frameNow > p.suspendedFrame;
    case K::GameSeconds:
        return frameNow > p.suspendedFrame && gameTimeNow >= p.waitUntil;
    case K::RealSeconds:
        return frameNow > p.suspendedFrame && realTimeNow >= p.waitUntil;
    case K::Until:
        return w.condition && w.condition();
    case K::While:
        return !w.condition || !w.condition();
    case K::EndOfFrame:
    case K::Child:
        return false;
    }
    return false;
}

void RoutineScheduler::SetClock(double gameTime, double realTime, uint64_t frame) {
    gameTimeNow = gameTime;
    realTimeNow = realTime;
    frameNow = frame;
}

void RoutineScheduler::RunReady(bool endOfFrame) {
    // Wait conditions are game code too: what they stop is only marked until the walk is over.
    running++;
    // The count is taken once: a routine started during the walk has already run to its first wait
    // and is looked at from the next pass on.
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        Entry& e = entries[i];
        if (e.stopped) continue;
        if (e.owned && !e.owner) {
            e.stopped = dirty = true;
            continue;
        }
        Routine::promise_type& p = Innermost(e.root).promise();
        bool ready = false;
        try {
            ready = Ready(p, endOfFrame);
        } catch (...) {
            // Indexed again, because the condition may have started routines and reallocated the
            // vector under e.
            ReportCallbackFailure("Routine wait condition", entries[i].owner.Get());
            entries[i].stopped = dirty = true;
        }
        if (!ready) continue;
        // The promise lives in the coroutine frame, so p stays valid when entries grows. Resume
        // would stop at once if this wait were left set.
        p.wait = {};
        Resume(i);
    }
    running--;
    Sweep();
}

void RoutineScheduler::Tick() {
    RunReady(false);
}
void RoutineScheduler::TickEndOfFrame() {
    RunReady(true);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries)
        if (e.id == handle.id) e.stopped = dirty = true;
    Sweep();
}

void RoutineScheduler::StopAllFor(const Component& owner) {
    for (auto& e : entries)
        if (e.owned && e.owner.Get() == &owner) e.stopped = dirty = true;
    Sweep();
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries)
        e.stopped = dirty = true;
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle && std::any_of(entries.begin(), entries.end(),
                                 [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::Sweep() {
    // A routine may stop itself or others while on the stack: frames are freed only once nothing runs.
    if (running > 0 || !dirty) return;
    dirty = false;
    std::vector<Routine::Handle> doomed;
    // Entries leave the list before their frames are destroyed, since a local's destructor may
    // start a routine and push to the same vector.
    std::erase_if(entries, [&](Entry& e) {
        if (!e.stopped) return false;
        // Collects the chain from the root down. A child was released from its Routine object, so
        // destroying the parent's frame would not free it.
        for (Routine::Handle h = e.root; h;) {
            Routine::Handle next = h.promise().child;
            doomed.push_back(h);
            h = next;
        }
        return true;
    });
    // Destroying a frame runs destructors of its locals, which may stop more routines.
    running++;
    for (auto h : doomed)
        h.destroy();
    running--;
    // Stops made by those destructors could only mark, as running was raised; this round frees
    // them.
    if (dirty) Sweep();
}

} // namespace tf::engine

namespace tf::engine {

// An early return destroys the routine parameter, and with it the frame that never started.
RoutineHandle Component::StartRoutine(Routine routine) {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (!s) return {};
    // As in every engine of this kind: a routine cannot start on a switched-off object.
    TF_FAIL_IF_V(!IsActiveAndEnabled(), {}, "Routine not started: {} is inactive", GetGameObject().Name());
    return s->Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (auto* s = RoutineScheduler::Current()) s->Stop(handle);
}

void Component::StopAllRoutines() {
    if (auto* s = RoutineScheduler::Current()) s->StopAllFor(*this);
}

} // namespace tf::engine
