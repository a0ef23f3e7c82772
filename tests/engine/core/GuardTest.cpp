/*
 * Checks that an exception from game code costs only the callback that threw it: the engine logs
 * it with the object's name and carries on with the frame. Each case breaks one kind of callback
 * on one object, while a healthy object, a tween and an end-of-frame handler count their own
 * calls. After two frames both objects are destroyed, to show that the destroy queue also gets
 * past a failure.
 */
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace tf::engine;

namespace {

// Throws from the hook it is told to.
struct Faulty : Component {
    // Compared by content with each hook's name; an empty string matches no hook, so the component
    // then stays quiet.
    std::string failing;
    void Fail(const char* hook) const {
        if (failing == hook) throw std::runtime_error(std::string("broken ") + hook);
    }
    void Start() override { Fail("Start"); }
    void FixedUpdate() override { Fail("FixedUpdate"); }
    void Update() override { Fail("Update"); }
    void LateUpdate() override { Fail("LateUpdate"); }
    void OnDestroy() override { Fail("OnDestroy"); }
};

// Made after the faulty one, so it runs after it in every list.
struct Healthy : Component {
    int fixedUpdates = 0, updates = 0, lateUpdates = 0;
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

[[noreturn]] void Throw(const char* what) {
    throw std::runtime_error(what);
}

Routine FailAfterAFrame() {
    // Waiting a frame first makes the throw happen when the engine resumes the routine, not inside
    // the call that starts it.
    co_await NextFrame();
    Throw("broken routine");
}

TEST(GuardTest, AFaultyCallbackIsLoggedWithItsObjectAndTheFrameGoesOn) {
    const struct {
        const char* hook; // the Faulty hook that throws, if any
        std::function<void(Engine&, Faulty&)> install;
        const char* logged;
    } cases[] = {
        {"Start", nullptr, "Start of 'faulty'"},
        {"FixedUpdate", nullptr, "FixedUpdate of 'faulty'"},
        {"Update", nullptr, "Update of 'faulty'"},
        {"LateUpdate", nullptr, "LateUpdate of 'faulty'"},
        {"OnDestroy", nullptr, "OnDestroy of 'faulty'"},
        {"", [](Engine& e, Faulty& f) { e.onEndOfFrame.Add(&f, [] { Throw("broken handler"); }); },
         "Event handler of 'faulty'"},
        {"",
         [](Engine&, Faulty& f) {
             Tween::Value(0.0f, 1.0f, 1, [](float) {}).SetTarget(&f.GetGameObject()).OnUpdate([] {
                 Throw("broken tween update");
             });
         },
         "Tween update of 'faulty'"},
        {"",
         [](Engine&, Faulty& f) {
             Tween::Value(0.0f, 1.0f, 1, [](float) { Throw("broken setter"); }).SetTarget(&f.GetGameObject());
         },
         "Tween setter of 'faulty'"},
        {"",
         [](Engine&, Faulty& f) {
             Tween::DelayedCall(0, [] { Throw("broken completion"); }).SetTarget(&f.GetGameObject());
         },
         "Tween completion of 'faulty'"},
        {"", [](Engine&, Faulty& f) { f.StartRoutine(FailAfterAFrame()); }, "Routine of 'faulty'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        Log::ClearCaptured();
        Engine engine(std::make_unique<HeadlessBackend>());
        auto* faulty = GameObject::Create("faulty")->AddComponent<Faulty>();
        // Early enough even for the Start case, as Start runs in the first frame and not inside
        // AddComponent.
        faulty->failing = c.hook;
        if (c.install) c.install(engine, *faulty);
        auto* healthyObject = GameObject::Create("healthy");
        auto* healthy = healthyObject->AddComponent<Healthy>();
        int tweenSteps = 0, endsOfFrame = 0;
        // Lasts 1 s and is made after any faulty tween, so it is still running in both frames and
        // would miss steps if a failure ended the tween update.
        Tween::Value(0.0f, 1.0f, 1, [&](float) { ++tweenSteps; });
        engine.onEndOfFrame.Add([&] { ++endsOfFrame; });

        engine.Step(2); // the second frame has a fixed step
        EXPECT_EQ(healthy->updates, 2);
        EXPECT_EQ(healthy->lateUpdates, 2);
        EXPECT_EQ(healthy->fixedUpdates, 1);
        EXPECT_EQ(tweenSteps, 2);
        EXPECT_EQ(endsOfFrame, 2);

        // The destroy queue empties behind a faulty OnDestroy too.
        Ref<GameObject> witness = healthyObject;
        // Queued ahead of the healthy object, so a throwing OnDestroy stands in the way of the
        // second destruction.
        Destroy(&faulty->GetGameObject());
        Destroy(healthyObject);
        engine.Step();
        EXPECT_FALSE(witness);
        // Checked only now, because the OnDestroy case does not fail until the destroy queue has
        // run. The second check looks for the exception's own text, which starts with "broken" in
        // every case.
        EXPECT_TRUE(Log::WasLogged(c.logged, spdlog::level::err));
        EXPECT_TRUE(Log::WasLogged("failed: broken", spdlog::level::err));
    }
}

} // namespace
