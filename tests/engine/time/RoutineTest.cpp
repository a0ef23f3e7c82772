/*
 * Runs coroutines on a headless engine and checks when they resume, in what order, and when their
 * frames are freed. Small routines note the frame number, count ticks or append to a trace; the
 * tests start them, step the engine a known number of frames and compare. Starting a routine runs
 * it at once up to its first wait, and later parts run inside engine steps. Frame numbers count
 * from 0 for each new engine, which is why expected values can be written as plain numbers.
 */
#include "engine/time/Routine.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tf::engine;

namespace {

// Frame numbers are never negative, so -1 cannot be mistaken for a resume.
constexpr int kNever = -1;

int Frame() {
    return static_cast<int>(Time::FrameCount());
}

// Counts how many routine frames were freed: a stopped routine must not leak its locals.
struct Guard {
    int* freed;
    explicit Guard(int* f) : freed(f) {}
    // A copy would add to the count a second time for the same routine frame.
    Guard(const Guard&) = delete;
    ~Guard() { ++*freed; }
};

// Has no behaviour of its own; it only serves as the owner that a routine stops with.
struct Host : Component {};

// The wait is taken by value, so it lives in the coroutine frame and does not depend on the
// caller's temporary.
Routine WaitThenMark(Wait wait, int* resumedAt) {
    co_await std::move(wait);
    *resumedAt = Frame();
}

// The loop has no exit, so the guard can only be destroyed when the scheduler destroys the
// suspended frame. The first tick comes one step after the start.
Routine Forever(int* freed, int* ticks) {
    Guard guard(freed);
    while (true) {
        co_await NextFrame();
        ++*ticks;
    }
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCaptured(); }
    Host* MakeHost(Transform* parent = nullptr) {
        return GameObject::Create("host", parent)->AddComponent<Host>();
    }
    // Declared before the engine, which frees the routines that still point at them.
    std::vector<std::string> trace;
    int freed = 0;
    int ticks = 0;
    Engine engine{std::make_unique<HeadlessBackend>()};
};

TEST(RoutineWaitTest, WaitsResumeOnTheirClock) {
    // A headless step is 1/60 s, so half a second takes 30 frames. At double speed the game clock
    // gains 1/30 s per step and needs 15, while the real clock still needs 30. A wait of zero
    // seconds still costs one frame.
    const struct {
        const char* name;
        std::function<Wait()> wait;
        float timeScale;
        int frame;
    } cases[] = {
        {"game seconds", [] { return WaitSeconds(0.5f); }, 1, 30},
        {"game seconds, double speed", [] { return WaitSeconds(0.5f); }, 2, 15},
        {"game seconds, paused", [] { return WaitSeconds(0.5f); }, 0, kNever},
        {"zero game seconds", [] { return WaitSeconds(0); }, 1, 1},
        {"real seconds", [] { return WaitRealSeconds(0.5f); }, 1, 30},
        {"real seconds, paused", [] { return WaitRealSeconds(0.5f); }, 0, 30},
        {"real seconds, double speed", [] { return WaitRealSeconds(0.5f); }, 2, 30},
        {"next frame", [] { return NextFrame(); }, 1, 1},
        {"next frame, paused", [] { return NextFrame(); }, 0, 1},
    };
    for (const auto& c : cases) {
        int resumedAt = kNever;
        // A new engine per case starts the frame count at 0 again, so the resume frame equals the
        // length of the wait.
        Engine engine{std::make_unique<HeadlessBackend>()};
        Time::SetTimeScale(c.timeScale);
        engine.routines.Start(WaitThenMark(c.wait(), &resumedAt), nullptr);
        // The limit of 90 frames is three times the longest expected wait, and it ends the case
        // that must never resume.
        for (int i = 0; i < 90 && resumedAt == kNever; ++i)
            engine.Step();
        EXPECT_EQ(resumedAt, c.frame) << c.name;
    }
}

// Another engine made and ended meanwhile (a test's, a simulated match's) leaves this one's waits on
// its own clock.
TEST_F(RoutineTest, WaitsKeepTheirClockAfterAnotherEngineEnded) {
    engine.Step(10);
    {
        Engine other{std::make_unique<HeadlessBackend>()};
        other.Step();
    }
    // The inner engine was current while it lived, so ending it has to make this one current
    // again.
    EXPECT_EQ(RoutineScheduler::Current(), &engine.routines);
    int resumedAt = kNever;
    engine.routines.Start(WaitThenMark(WaitSeconds(0.5f), &resumedAt), nullptr);
    engine.Step(60);
    // The wait began at frame 10 and lasts 30 frames, whatever the other engine counted.
    EXPECT_EQ(resumedAt, 40);
}

TEST_F(RoutineTest, ConditionWaitsResumeAtTheFirstStepAfterTheChange) {
    for (bool until : {true, false}) {
        // In the second round the flag is still true at Start, so a WaitWhile tested right there
        // would be over at once and record frame 0. Clearing the flag before the first step and
        // still finding kNever shows that this does not happen.
        bool flag = !until;
        int resumedAt = kNever;
        auto condition = [&] { return flag; };
        engine.routines.Start(
            WaitThenMark(until ? WaitUntil(condition) : WaitWhile([&] { return !flag; }), &resumedAt),
            nullptr);
        flag = false;
        engine.Step(5);
        EXPECT_EQ(resumedAt, kNever) << (until ? "until" : "while");
        flag = true;
        // The flag changes between two steps, so the very next step is the first that can notice
        // it.
        int expected = Frame() + 1;
        engine.Step(3);
        EXPECT_EQ(resumedAt, expected) << (until ? "until" : "while");
    }
}

Routine Framed(std::vector<std::string>* trace) {
    co_await EndOfFrame();
    trace->push_back("end of frame " + std::to_string(Frame()));
    co_await NextFrame();
    trace->push_back("next frame " + std::to_string(Frame()));
}

struct Recorder : Component {
    std::vector<std::string>* trace = nullptr;
    bool started = false;
    // StartRoutine runs Framed only up to its first wait, so nothing from it appears between this
    // update and the late update. The flag keeps the second frame from starting another one.
    void Update() override {
        trace->push_back("update " + std::to_string(Frame()));
        if (!started) StartRoutine(Framed(trace));
        started = true;
    }
    void LateUpdate() override { trace->push_back("late " + std::to_string(Frame())); }
};

TEST_F(RoutineTest, EndOfFrameComesAfterLateUpdateAndNextFrameAfterUpdate) {
    // The pointer has to be set before the first step, because Update uses it unchecked.
    GameObject::Create("recorder")->AddComponent<Recorder>()->trace = &trace;
    engine.Step(2);
    // Within a frame the order is Update, routines waiting for the next frame, LateUpdate, then
    // routines waiting for the end of the frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"update 1", "late 1", "end of frame 1", "update 2",
                                               "next frame 2", "late 2"}));
}

Routine Child(std::vector<std::string>* trace, float seconds) {
    trace->push_back("child begins " + std::to_string(Frame()));
    co_await WaitSeconds(seconds);
    trace->push_back("child ends " + std::to_string(Frame()));
}

Routine Parent(std::vector<std::string>* trace) {
    trace->push_back("parent begins");
    co_await Child(trace, 0.1f);
    trace->push_back("parent resumes " + std::to_string(Frame()));
    co_await Routine{}; // nothing to wait for
    co_await Child(trace, 0);
    trace->push_back("parent ends " + std::to_string(Frame()));
}

// The first child waits 0.1 s, which is 6 frames. The parent resumes and the second child begins
// within that same frame, so neither the hand-over nor the empty routine costs time. The second
// child's wait of zero takes one frame, hence 7.
TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndBeforeTheAwaiterGoesOn) {
    RoutineHandle h = MakeHost()->StartRoutine(Parent(&trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent begins", "child begins 0"}));
    engine.Step(7);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"parent begins", "child begins 0", "child ends 6", "parent resumes 6",
                                        "child begins 6", "child ends 7", "parent ends 7"}));
    EXPECT_FALSE(engine.routines.IsRunning(h));
}

TEST_F(RoutineTest, ConditionThatStopsAnotherRoutineKeepsTheWalkIntact) {
    int otherFreed = 0, otherTicks = 0, resumedAt = kNever;
    // Started first, so it is stepped first and gets one tick before the condition below stops it.
    RoutineHandle doomed = engine.routines.Start(Forever(&otherFreed, &otherTicks), nullptr);
    engine.routines.Start(WaitThenMark(WaitUntil([&] {
                                           engine.routines.Stop(doomed);
                                           return true;
                                       }),
                                       &resumedAt),
                          nullptr);
    // Comes after the stopping routine in the walk. Its tick in the same step shows that removing
    // an earlier entry neither skips nor ends the rest.
    engine.routines.Start(Forever(&freed, &ticks), nullptr);
    engine.Step();
    EXPECT_EQ(resumedAt, 1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(otherFreed, 1);
    engine.Step(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(otherTicks, 1);
}

// The handle exists only once StartRoutine has returned, so it is passed by pointer and read after
// a wait. Stopping does not cut off the running code: it goes on to its next wait and is not
// resumed from there.
Routine StopsItself(RoutineHandle* self, std::vector<std::string>* trace) {
    co_await NextFrame();
    RoutineScheduler::Current()->Stop(*self);
    trace->push_back("after stop");
    co_await NextFrame();
    trace->push_back("never");
}

TEST_F(RoutineTest, StoppedByHandleNeverResumesAndFreesItsFrames) {
    Host* host = MakeHost();
    RoutineHandle a = host->StartRoutine(Forever(&freed, &ticks));
    engine.Step(3);
    host->StopRoutine(a);
    EXPECT_FALSE(engine.routines.IsRunning(a));
    // Stopping frees the frame at once, without another engine step.
    EXPECT_EQ(freed, 1);
    engine.Step(3);
    EXPECT_EQ(ticks, 3);

    RoutineHandle self;
    self = host->StartRoutine(StopsItself(&self, &trace));
    engine.Step(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"after stop"}));
    EXPECT_EQ(engine.routines.RunningCount(), 0u);
}

// Both routines count on the same counter, so a full stop of the chain shows as 2. A count of 1
// would mean that one of the two frames was left behind.
Routine AwaitsForever(int* freed, int* ticks) {
    Guard guard(freed);
    co_await Forever(freed, ticks);
}

TEST_F(RoutineTest, StoppingAnAwaiterStopsWhatItAwaits) {
    RoutineHandle h = engine.routines.Start(AwaitsForever(&freed, &ticks), nullptr);
    engine.Step(2);
    engine.routines.Stop(h);
    engine.Step(2);
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(RoutineTest, RoutineStopsWithItsOwner) {
    const struct {
        const char* name;
        std::function<void(Host*)> end;
    } cases[] = {
        {"object switched off", [](Host* h) { h->GetGameObject().SetActive(false); }},
        {"parent switched off",
         [](Host* h) { h->GetTransform().Parent()->GetGameObject().SetActive(false); }},
        {"component disabled", [](Host* h) { h->SetEnabled(false); }},
        {"object destroyed", [](Host* h) { Destroy(&h->GetGameObject()); }},
        {"component destroyed", [](Host* h) { Destroy(h); }},
    };
    for (const auto& c : cases) {
        auto* parent = GameObject::Create("parent");
        Host* host = MakeHost(&parent->GetTransform());
        freed = ticks = 0;
        RoutineHandle h = host->StartRoutine(Forever(&freed, &ticks));
        // Tells afterwards whether the host survived. In the destroying cases the raw pointer must
        // not be used again.
        Ref<Host> alive(host);
        engine.Step(2);
        c.end(host);
        engine.Step(); // deferred destruction happens at the end of this frame
        // Read after the step above, because a routine whose owner is only marked for destruction
        // may still tick in it.
        int ticksAtEnd = ticks;
        // Switching everything back on shows that the routine was stopped for good and not merely
        // paused.
        if (alive) {
            host->SetEnabled(true);
            host->GetGameObject().SetActive(true);
            parent->SetActive(true);
        }
        engine.Step(3);
        EXPECT_FALSE(engine.routines.IsRunning(h)) << c.name;
        EXPECT_EQ(ticks, ticksAtEnd) << c.name;
        EXPECT_EQ(freed, 1) << c.name;
        Destroy(parent);
        engine.Step();
    }
}

Routine Inner(std::vector<std::string>* trace) {
    trace->push_back("inner begins");
    co_await NextFrame();
    trace->push_back("inner ends " + std::to_string(Frame()));
}

Routine Outer(Host* host, std::vector<std::string>* trace) {
    trace->push_back("outer begins");
    // Inner is started but not awaited, so it runs to its first wait before this line returns and
    // then goes on separately. It ends in frame 1, while Outer's 0.05 s end in frame 3.
    RoutineHandle inner = host->StartRoutine(Inner(trace));
    trace->push_back(inner ? "outer started inner" : "outer could not start inner");
    co_await WaitSeconds(0.05f);
    trace->push_back("outer ends " + std::to_string(Frame()));
}

TEST_F(RoutineTest, RoutineStartedFromARoutineRunsAtOnceAndOnItsOwn) {
    Host* host = MakeHost();
    host->StartRoutine(Outer(host, &trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begins", "inner begins", "outer started inner"}));
    engine.Step(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begins", "inner begins", "outer started inner",
                                               "inner ends 1", "outer ends 3"}));
}

TEST_F(RoutineTest, RoutineDoesNotStartOnAnInactiveObject) {
    Host* host = MakeHost();
    host->GetGameObject().SetActive(false);
    // The handle is false and the trace stays empty: not even the part before the first wait runs.
    EXPECT_FALSE(host->StartRoutine(Inner(&trace)));
    EXPECT_TRUE(Log::WasLogged("Routine not started", spdlog::level::warn));
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(engine.routines.RunningCount(), 0u);
}

Routine Throws(int* freed) {
    Guard guard(freed);
    // Waiting first makes the exception arise inside an engine step and not in the call that
    // starts the routine.
    co_await NextFrame();
    throw std::runtime_error("gear jammed");
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndStopsOnlyThatRoutine) {
    engine.routines.Start(Throws(&freed), nullptr);
    engine.routines.Start(Forever(&freed, &ticks), nullptr);
    engine.Step(3);
    EXPECT_TRUE(Log::WasLogged("gear jammed", spdlog::level::err));
    // Both routines share this counter, so 1 means that the throwing one was freed and the other
    // still lives.
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(engine.routines.RunningCount(), 1u);
}

} // namespace
