/*
 * Starts tweens on a headless engine, steps whole frames and checks the values reached, the
 * callbacks made and the state of handles and slots. A start function returns a handle on which
 * ease, delay, target and callbacks are chained before the next step. Tweens advance once per
 * engine step, after the components' Update, so one started between steps or in Update moves in
 * the coming tween step, while one started from a tween's callback waits a frame. A tween ends by
 * completing, by being killed or by losing its object, and its slot is then free for another.
 */
#include "engine/tween/Tween.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace tf::engine;

namespace {

// Has to match the headless step length, since Frames turns seconds into steps with it. Frames
// adds a half before the cast, so a product just below a whole number is rounded to it and not cut
// down by one.
constexpr int kFps = 60;

// Compares axis by axis, so a failure shows which component is off.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class TweenTest : public ::testing::Test {
protected:
    // The engine is built in the constructor, before SetUp runs, so a derived fixture has to hand
    // in its settings here.
    explicit TweenTest(EngineConfig config = {}) : engine(std::make_unique<HeadlessBackend>(), config) {}
    // Runs after the engine is built, so messages from its start do not count in a test's log
    // checks.
    void SetUp() override { Log::ClearCaptured(); }

    GameObject* Object(Vec3 position = {}) {
        auto* go = GameObject::Create("tweened");
        go->GetTransform().SetPosition(position);
        return go;
    }
    // Frames for a span of game time at the headless frame rate.
    static int Frames(float seconds) { return static_cast<int>(seconds * kFps + 0.5f); }

    Engine engine;
};

TEST_F(TweenTest, MoveFollowsTheDefaultCurveAndLandsExactlyAtTheEnd) {
    auto* go = Object();
    int completed = 0;
    TweenHandle h = Tween::Move(go, {10, -4, 2}, 0.5f).OnComplete([&] { completed++; });
    engine.Step(Frames(0.25f));
    // Out-quad has covered 1 - 0.5 * 0.5 = 0.75 of the way at half time.
    ExpectNear(go->GetTransform().Position(), Vec3{10, -4, 2} * 0.75f, "out-quad at half time");
    // The whole move takes 30 frames. 15 are done and 14 more leave exactly one to go.
    engine.Step(Frames(0.25f) - 1);
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(completed, 0);
    engine.Step();
    // Compared without tolerance: the last step has to set the target itself, not a value
    // interpolated close to it.
    EXPECT_EQ(go->GetTransform().Position(), (Vec3{10, -4, 2}));
    EXPECT_FALSE(h.IsRunning());
    // Further frames would reveal a completion that is called more than once.
    engine.Step(10);
    EXPECT_EQ(completed, 1);
}

// One row of the table below: start begins the tween, read fetches the property it drives, and
// half and end are the values due after half a second and a full second.
struct TransformCase {
    const char* name;
    std::function<TweenHandle(GameObject*)> start;
    std::function<Vec3(const Transform&)> read;
    Vec3 half;
    Vec3 end;
};

// The child starts at local (1, 1, 0) under a parent at (10, 0, 0) scaled by 2 and turned 30 degrees.
TEST_F(TweenTest, TransformTweensDriveTheirPropertyInTheirSpace) {
    const TransformCase cases[] = {
        {"world position",
         [](GameObject* g) {
             return Tween::Move(g, {20, 2, 0}, 1);
         },
         [](const Transform& t) { return t.Position(); },
         {15, 2, 0},
         {20, 2, 0}},
        {"local position",
         [](GameObject* g) {
             // From local (1, 1, 0) to (3, 1, 4), the halfway point is (2, 1, 2). The parent's
             // scale and turn play no part in it.
             return Tween::LocalMove(g, {3, 1, 4}, 1);
         },
         [](const Transform& t) { return t.LocalPosition(); },
         {2, 1, 2},
         {3, 1, 4}},
        {"world x only",
         [](GameObject* g) { return Tween::MoveX(g, 20, 1); },
         [](const Transform& t) { return t.Position(); },
         {15, 2, 0},
         {20, 2, 0}},
        {"local y only",
         [](GameObject* g) { return Tween::LocalMoveY(g, 5, 1); },
         [](const Transform& t) { return t.LocalPosition(); },
         {1, 3, 0},
         {1, 5, 0}},
        {"local z only",
         [](GameObject* g) { return Tween::LocalMoveZ(g, -2, 1); },
         [](const Transform& t) { return t.LocalPosition(); },
         {1, 1, -1},
         {1, 1, -2}},
        {"uniform scale",
         [](GameObject* g) { return Tween::Scale(g, 3, 1); },
         [](const Transform& t) { return t.LocalScale(); },
         {2, 2, 2},
         {3, 3, 3}},
        {"scale",
         [](GameObject* g) {
             // Each axis has its own way to go: x falls from 1 to 0, y rises from 1 to 2 and z is
             // already there, which gives (0.5, 1.5, 1) at half time.
             return Tween::Scale(g, {0, 2, 1}, 1);
         },
         [](const Transform& t) { return t.LocalScale(); },
         {0.5f, 1.5f, 1},
         {0, 2, 1}},
        {"local rotation",
         [](GameObject* g) {
             return Tween::LocalRotate(g, {0, 0, 90}, 1);
         },
         [](const Transform& t) { return t.LocalEulerAngles(); },
         {0, 0, 45},
         {0, 0, 90}},
        {"world rotation",
         [](GameObject* g) {
             // The child starts with its parent's 30 degrees in world space, so halfway to 90 is
             // 60 and not 45 as in the local case.
             return Tween::Rotate(g, {0, 0, 90}, 1);
         },
         [](const Transform& t) { return t.EulerAngles(); },
         {0, 0, 60},
         {0, 0, 90}},
    };
    for (const TransformCase& c : cases) {
        auto* parent = Object({10, 0, 0});
        parent->GetTransform().SetLocalScale({2, 2, 2});
        parent->GetTransform().SetLocalEulerAngles({0, 0, 30});
        auto* child = GameObject::Create("child", &parent->GetTransform());
        child->GetTransform().SetLocalPosition({1, 1, 0});
        // The case name selects the setup, so renaming a row can change its starting point. World
        // cases start at (10, 2, 0), and the position ones also drop the parent's turn. The turn
        // is settled before the child is placed, because turning the parent afterwards would carry
        // the child along.
        if (std::string(c.name).starts_with("world ")) {
            parent->GetTransform().SetLocalEulerAngles(
                std::string(c.name) == "world rotation" ? Vec3{0, 0, 30} : Vec3{});
            child->GetTransform().SetPosition({10, 2, 0});
        }
        // With a linear ease, half the time is also half the way, so the table can hold plain
        // midpoints.
        c.start(child).SetEase(Ease::Linear);
        engine.Step(Frames(0.5f));
        ExpectNear(c.read(child->GetTransform()), c.half, std::string(c.name) + " at half time");
        engine.Step(Frames(0.5f));
        ExpectNear(c.read(child->GetTransform()), c.end, std::string(c.name) + " at the end");
        // Takes the child with it. The step that follows carries out the deferred destruction
        // before the next case begins.
        Destroy(parent);
        engine.Step();
    }
}

// Each tween may write only its own axis. If one wrote back a whole remembered position, it would
// undo the other's progress or change z, which has to stay 7.
TEST_F(TweenTest, AxisTweensOnOneObjectDoNotOverwriteEachOther) {
    auto* go = Object({0, 0, 7});
    Tween::MoveX(go, 4, 0.3f).SetEase(Ease::InOutBack);
    Tween::MoveY(go, -6, 0.3f);
    engine.Step(Frames(0.15f));
    Vec3 mid = go->GetTransform().Position();
    EXPECT_NEAR(mid.x, 4 * Easing::Evaluate(Ease::InOutBack, 0.5f), 1e-3);
    EXPECT_NEAR(mid.y, -6 * 0.75f, 1e-3);
    engine.Step(Frames(0.15f));
    EXPECT_EQ(go->GetTransform().Position(), (Vec3{4, -6, 7}));
}

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
    // From 350 to 10 the short way is 20 degrees through zero, so the middle is 0 and not 180.
    // From 0 to -90 the middle is -45, written here as 315.
    const struct {
        float from, to, half;
    } cases[] = {{350, 10, 0}, {0, -90, 315}, {10, 350, 0}, {90, 180, 135}};
    for (auto c : cases) {
        auto* go = Object();
        go->GetTransform().SetLocalEulerAngles({0, 0, c.from});
        Tween::LocalRotate(go, {0, 0, c.to}, 1).SetEase(Ease::Linear);
        engine.Step(Frames(0.5f));
        float z = go->GetTransform().LocalEulerAngles().z;
        // Adding 360 before the remainder makes -45 and 315 count as the same angle.
        EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), c.half, 1e-2) << c.from << " to " << c.to;
        engine.Step(Frames(0.5f));
        Quat end = Quat::Euler({0, 0, c.to}), reached = go->GetTransform().LocalRotation();
        Quat opposite{-end.x, -end.y, -end.z, -end.w}; // the same turn
        EXPECT_TRUE(reached == end || reached == opposite) << "lands exactly on " << c.to;
    }
}

TEST_F(TweenTest, DelayedTweenStartsFromWhereItsObjectIsWhenTheDelayEnds) {
    auto* go = Object();
    std::vector<std::string> calls;
    Tween::MoveX(go, 10, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnComplete([&] { calls.push_back("complete"); });
    // One frame short of the delay of 30 frames: neither the start callback nor an update may have
    // come yet.
    engine.Step(Frames(0.5f) - 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(go->GetTransform().Position().x, 0);
    go->GetTransform().SetPosition({6, 0, 0}); // moved by someone else while the tween waits
    // This step ends the delay. The tween takes its starting value now and makes its first update
    // at progress 0, so x is still 6.
    engine.Step();
    ASSERT_EQ(calls, (std::vector<std::string>{"start", "update"}));
    EXPECT_NEAR(go->GetTransform().Position().x, 6, 1e-3);
    // Halfway from 6 to 10 is 8. Had the start been read when the tween was made, x would be 5.
    engine.Step(Frames(0.25f));
    EXPECT_NEAR(go->GetTransform().Position().x, 8, 1e-3);
    // The five extra frames must add no calls. The total stays at 1 start, 31 updates and 1
    // completion, which is 33.
    engine.Step(Frames(0.25f) + 5);
    EXPECT_EQ(go->GetTransform().Position().x, 10);
    // One update on the start frame and one on each frame after it, up to the last.
    ASSERT_EQ(calls.size(), 1u + (1 + Frames(0.5f)) + 1);
    EXPECT_EQ(calls.back(), "complete");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "start"), 1);
}

TEST_F(TweenTest, ValueTweensFeedTheirSetters) {
    float f = -1;
    Vec3 v;
    Color c;
    // The same Value function serves floats, vectors and colours, picked by the argument types.
    // Each setter copies what it gets into a local that is read after the steps.
    Tween::Value(0, 8, 1, [&](float x) { f = x; }).SetEase(Ease::Linear);
    Tween::Value(Vec3{0, 0, 0}, Vec3{2, 4, -6}, 1, [&](Vec3 x) { v = x; }).SetEase(Ease::Linear);
    Tween::Value(Color::Black(), Color::White().WithAlpha(0), 1, [&](Color x) {
        c = x;
    }).SetEase(Ease::Linear);
    engine.Step(Frames(0.25f));
    EXPECT_NEAR(f, 2, 1e-3);
    ExpectNear(v, {0.5f, 1, -1.5f}, "vector at a quarter");
    // The red part rises from 0 to 1 while alpha falls from 1 to 0, so a quarter of the way gives
    // 0.25 and 0.75.
    EXPECT_NEAR(c.r, 0.25f, 1e-3);
    EXPECT_NEAR(c.a, 0.75f, 1e-3);
    engine.Step(Frames(0.75f));
    EXPECT_EQ(f, 8);
    EXPECT_EQ(v, (Vec3{2, 4, -6}));
    EXPECT_EQ(c, Color::White().WithAlpha(0));
}

// With no duration to divide by, a single step has to deliver both the end value and the
// completion.
TEST_F(TweenTest, ZeroDurationTweenLandsAtOnce) {
    auto* go = Object();
    int completed = 0;
    Tween::Scale(go, 2, 0).OnComplete([&] { completed++; });
    engine.Step();
    EXPECT_EQ(go->GetTransform().LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(completed, 1);
}

// With the time scale at 0, the real-time tween and call finish in 30 frames while the other two
// do not advance at all. Once the scale is back at 1, those still need their full 30 frames, so
// the pause must not have counted towards them.
TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    float scaled = 0, real = 0;
    bool scaledCall = false, realCall = false;
    Time::SetTimeScale(0);
    Tween::Value(0, 1, 0.5f, [&](float v) { scaled = v; });
    Tween::Value(0, 1, 0.5f, [&](float v) { real = v; }).SetRealTime();
    Tween::DelayedCall(0.5f, [&] { scaledCall = true; });
    Tween::DelayedCall(0.5f, [&] { realCall = true; }).SetRealTime();
    engine.Step(Frames(0.5f));
    EXPECT_EQ(real, 1);
    EXPECT_TRUE(realCall);
    EXPECT_EQ(scaled, 0);
    EXPECT_FALSE(scaledCall);
    Time::SetTimeScale(1);
    engine.Step(Frames(0.5f));
    EXPECT_EQ(scaled, 1);
    EXPECT_TRUE(scaledCall);
}

TEST_F(TweenTest, DelayedCallFiresOnceWhenItsDelayIsOver) {
    int calls = 0;
    TweenHandle h = Tween::DelayedCall(1.2f, [&] { calls++; });
    // 1.2 s is 72 frames, so after 71 the call must still be waiting and its handle still running.
    engine.Step(Frames(1.2f) - 1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(h.IsRunning());
    engine.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.IsRunning());
    // Another full delay goes by to show that the call does not repeat.
    engine.Step(Frames(1.2f));
    EXPECT_EQ(calls, 1);
}

// A board change schedules its recount one frame-duration later; made before the tween step, the call
// comes in that same frame, after the change is complete.
TEST_F(TweenTest, DelayedCallOfOneFrameTimeComesAtTheNextTweenStep) {
    struct Board : Component {
        int* calls;
        explicit Board(int* c) : calls(c) {}
        void Update() override {
            // The lambda copies the counter's pointer and not the component's, so the call does
            // not need the board to be alive. The flag lets only the first Update schedule one.
            if (!scheduled) Tween::DelayedCall(Time::DeltaTime(), [c = calls] { ++*c; });
            scheduled = true;
        }
        bool scheduled = false;
    };
    int calls = 0;
    GameObject::Create("board")->AddComponent<Board>(&calls);
    engine.Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KilledTweenStopsWhereItIsAndItsStaleHandleTouchesNothing) {
    auto* go = Object();
    int updates = 0, completed = 0;
    TweenHandle h = Tween::MoveX(go, 10, 1).OnUpdate([&] { updates++; }).OnComplete([&] { completed++; });
    engine.Step(10);
    Tween::Kill(h);
    // Position at the moment of the kill. The tween neither returns to its start nor jumps to its
    // end, so this value has to hold from here on.
    float x = go->GetTransform().Position().x;
    EXPECT_FALSE(Tween::IsRunning(h));
    engine.Step(Frames(1));
    EXPECT_EQ(go->GetTransform().Position().x, x);
    // One update for each of the ten frames before the kill, and none after it.
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(completed, 0);

    // The freed slot is reused; the old handle must not reach the new tween.
    float v = 0;
    TweenHandle next = Tween::Value(0, 1, 1, [&](float f) { v = f; });
    // If these calls reached the new tween, the delay of 5 s would hold it at 0 and the ease would
    // change its curve. Reaching 0.75 at half time shows that it kept its own settings.
    h.SetEase(Ease::InExpo).SetDelay(5);
    h.Kill();
    EXPECT_TRUE(next.IsRunning());
    engine.Step(Frames(0.5f));
    EXPECT_NEAR(v, 0.75f, 1e-3);
}

TEST_F(TweenTest, KillTargetStopsEveryTweenOfThatObjectOnly) {
    auto* a = Object();
    auto* b = Object();
    int callbacks = 0;
    float value = 0;
    // The first two tweens belong to the object because they were started on it, the next two only
    // through SetTarget. KillTarget has to find both kinds.
    TweenHandle moveA = Tween::MoveX(a, 5, 1).OnComplete([&] { callbacks++; });
    TweenHandle scaleA = Tween::Scale(a, 2, 1).OnUpdate([&] { callbacks++; });
    TweenHandle valueA = Tween::Value(0, 1, 1, [&](float) { callbacks++; }).SetTarget(a);
    TweenHandle callA = Tween::DelayedCall(0.5f, [&] { callbacks++; }).SetTarget(a);
    TweenHandle moveB = Tween::MoveX(b, 5, 1);
    // Has no target at all, so killing another object's tweens must leave it running to its end.
    TweenHandle free = Tween::Value(0, 1, 1, [&](float v) { value = v; });
    Tween::KillTarget(a);
    for (TweenHandle h : {moveA, scaleA, valueA, callA})
        EXPECT_FALSE(h.IsRunning());
    engine.Step(Frames(1));
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(a->GetTransform().Position().x, 0);
    EXPECT_EQ(b->GetTransform().Position().x, 5);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(moveB.IsRunning());
    EXPECT_FALSE(free.IsRunning());
}

TEST_F(TweenTest, TweenWhoseObjectDiesEndsQuietly) {
    auto* go = Object();
    Ref<GameObject> ref(go);
    int callbacks = 0;
    // Completion adds 100, so it could not pass for a few more updates in the count.
    TweenHandle move =
        Tween::Move(go, {5, 5, 5}, 1).OnUpdate([&] { callbacks++; }).OnComplete([&] { callbacks += 100; });
    TweenHandle bound = Tween::Value(0, 1, 1, [&](float) { callbacks++; }).SetTarget(go);
    engine.Step(3);
    // Three steps with one OnUpdate call and one setter call each.
    EXPECT_EQ(callbacks, 6);
    Destroy(go);
    engine.Step(); // the object still lives through this frame
    ASSERT_FALSE(ref);
    // Read only after the object is gone, since callbacks may still come in its last frame.
    int before = callbacks;
    engine.Step(Frames(1));
    EXPECT_EQ(callbacks, before);
    EXPECT_FALSE(move.IsRunning());
    EXPECT_FALSE(bound.IsRunning());
    EXPECT_EQ(engine.tweens->RunningCount(), 0u);
}

TEST_F(TweenTest, ObjectDestroyedImmediatelyFromItsOwnTweenGetsNoMoreCallbacks) {
    auto* go = Object();
    int completed = 0, updates = 0;
    Tween::Value(0, 1, 0.1f,
                 [&](float v) {
                     // With out-quad over 6 frames the values are 0.306 and then 0.556, so the
                     // object is destroyed during the second step, in the middle of its own tween.
                     // The setter must not run again, because the pointer it holds is no longer
                     // valid.
                     if (v > 0.5f) engine.world.DestroyImmediate(go);
                 })
        .SetTarget(go)
        .OnUpdate([&] { updates++; })
        .OnComplete([&] { completed++; });
    // A second tween on the same object must also end without completing, although it is not the
    // one that did the destroying.
    Tween::MoveX(go, 3, 0.1f).OnComplete([&] { completed++; });
    engine.Step(Frames(1));
    EXPECT_EQ(completed, 0);
    EXPECT_GT(updates, 0);
    // Fewer updates than the tween has frames proves that it was cut short.
    EXPECT_LT(updates, Frames(0.1f));
    EXPECT_EQ(engine.tweens->RunningCount(), 0u);
}

TEST_F(TweenTest, KillingInsideOwnCompletionAndChainingIsSafe) {
    auto* go = Object();
    int first = 0, second = 0;
    // Declared before the tween is made and captured by reference, so the callback sees the handle
    // that is assigned afterwards.
    TweenHandle h;
    h = Tween::MoveX(go, 1, 0.1f).OnComplete([&] {
        first++;
        Tween::Kill(h);
        Tween::KillTarget(go);
        // Made after KillTarget, which would otherwise end it as well. The kills above concern a
        // tween that is already completing, so they must not disturb the slot the new one gets.
        Tween::MoveX(go, -1, 0.1f).OnComplete([&] { second++; });
    });
    engine.Step(Frames(0.1f));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(go->GetTransform().Position().x, 1) << "a tween made in a callback moves from the next frame";
    // The second move has its whole 6 frames still ahead of it and ends exactly at -1.
    engine.Step(Frames(0.1f));
    EXPECT_EQ(go->GetTransform().Position().x, -1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(TweenTest, TweenKilledByAnEarlierOneSkipsItsStepAtOnce) {
    int laterUpdates = 0;
    TweenHandle later;
    Tween::Value(0, 1, 1, [&](float) {
        // Tweens step in the order they were made, so this setter runs before the later one. In
        // the third step it sees 2 and kills it, and the later tween must then miss its turn in
        // that same step.
        if (laterUpdates == 2) Tween::Kill(later);
    });
    later = Tween::Value(0, 1, 1, [&](float) { laterUpdates++; });
    engine.Step(10);
    EXPECT_EQ(laterUpdates, 2);
}

TEST_F(TweenTest, TweenStartedInUpdateMovesInTheSameFrame) {
    struct Mover : Component {
        void Update() override {
            // Components update before the tweens step, so the new tween gets its first frame
            // right away and moves 1/60 of the way.
            if (!started) Tween::MoveX(&GetGameObject(), 1, 1).SetEase(Ease::Linear);
            started = true;
        }
        bool started = false;
    };
    auto* go = Object();
    go->AddComponent<Mover>();
    engine.Step();
    EXPECT_NEAR(go->GetTransform().Position().x, 1.0f / kFps, 1e-5);
}

TEST_F(TweenTest, MissingObjectOrSetterStartsNothing) {
    auto* go = Object();
    // Becomes empty once the object is destroyed, so the tween below is asked to move nothing.
    Ref<GameObject> gone(go);
    Destroy(go);
    engine.Step();
    // Chaining on the handle of a tween that was never started has to be harmless, since callers
    // chain before they can check it.
    TweenHandle a = Tween::MoveX(gone, 1, 1).SetEase(Ease::InBack).OnComplete([] {});
    TweenHandle b = Tween::Value(0, 1, 1, FloatSetter{});
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    EXPECT_TRUE(Log::WasLogged("Tween not started", spdlog::level::warn));
    EXPECT_EQ(engine.tweens->RunningCount(), 0u);
}

TEST_F(TweenTest, FinishedTweensGiveTheirSlotsBack) {
    size_t capacity = engine.tweens->Capacity();
    int done = 0;
    for (int round = 0; round < 5; ++round) {
        // Each round fills three quarters of the pool. With 100 slots, five rounds make 375 calls,
        // which fit without growth only if finished ones give their slots back.
        for (size_t i = 0; i < capacity * 3 / 4; ++i)
            Tween::DelayedCall(0.05f, [&] { done++; });
        // The calls are due after 3 frames, so 6 frames leave none of them running when the next
        // round starts.
        engine.Step(Frames(0.1f));
    }
    // The division rounds down before the multiplication by five, just as it does in each round.
    EXPECT_EQ(done, static_cast<int>(capacity * 3 / 4 * 5));
    EXPECT_EQ(engine.tweens->Capacity(), capacity);
    EXPECT_FALSE(Log::WasLogged("Tween capacity"));
}

// Asks for the smallest useful pool, so that filling it takes few tweens. The tests read the real
// capacity back and do not rely on it being 1.
class SmallPoolTest : public TweenTest {
protected:
    SmallPoolTest() : TweenTest(EngineConfig{.tweenCapacity = 1}) {}
};

TEST_F(SmallPoolTest, FullPoolGrowsWithAWarningAndKeepsEveryTween) {
    size_t capacity = engine.tweens->Capacity();
    ASSERT_GE(capacity, 1u);
    std::vector<TweenHandle> handles;
    int done = 0;
    // Ten more than fit force the pool to grow while it is full of waiting calls. Handles given
    // out before the growth must still reach their tweens after it.
    for (size_t i = 0; i < capacity + 10; ++i)
        handles.push_back(Tween::DelayedCall(0.1f, [&] { done++; }));
    EXPECT_TRUE(
        Log::WasLogged("Tween capacity of " + std::to_string(capacity) + " reached", spdlog::level::warn));
    EXPECT_GT(engine.tweens->Capacity(), capacity);
    for (TweenHandle h : handles)
        EXPECT_TRUE(h.IsRunning());
    engine.Step(Frames(0.1f));
    // Every call still fires exactly once, whether it was made before or after the growth.
    EXPECT_EQ(done, static_cast<int>(capacity + 10));
}

// Every tween of a full pool ends in the same frame and starts its successor from its completion.
TEST_F(SmallPoolTest, FullPoolOfChainingTweensDoesNotGrow) {
    size_t capacity = engine.tweens->Capacity();
    int generations = 0;
    // Named and captured by reference so that it can schedule itself again. Each call makes
    // exactly one successor, which keeps the number of running tweens constant.
    std::function<void()> chain = [&] {
        generations++;
        Tween::DelayedCall(0.05f, [&chain] { chain(); });
    };
    for (size_t i = 0; i < capacity; ++i)
        Tween::DelayedCall(0.05f, [&chain] { chain(); });
    // One generation takes 3 frames, so 9 frames make three. In each change of generation all
    // slots are taken, so an ending tween has to give up its slot before its completion asks for a
    // new one, or the pool would grow.
    engine.Step(Frames(0.05f) * 3);
    EXPECT_EQ(generations, static_cast<int>(capacity * 3));
    EXPECT_EQ(engine.tweens->RunningCount(), capacity);
    EXPECT_EQ(engine.tweens->Capacity(), capacity);
    EXPECT_FALSE(Log::WasLogged("Tween capacity"));
}

} // namespace
