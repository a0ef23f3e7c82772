/*
 * Checks when an object with AutoDestroy disappears: after its delay, after its particles have run
 * out, or depending on whether the camera sees it. Each test builds an object through Make, which
 * hands it to a callback for its settings, and then steps the headless engine frame by frame. A
 * Ref to the object tells whether it still exists, so nothing is read through a dangling pointer.
 * Times are counted in frames of 1/60 s and compared with a tolerance of three frames, 0.05 s.
 */
#include "framework/core/AutoDestroy.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace tf::engine;
using tf::AutoDestroy;

namespace {

constexpr float kFrame = 1.0f / 60;

class AutoDestroyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The usual game camera: 10 units in front of the play plane, 10 units tall.
        auto* go = GameObject::Create("camera");
        go->SetTag("MainCamera");
        go->GetTransform().SetPosition({0, 0, -10});
        go->AddComponent<Camera>()->orthographicSize = 5;
    }

    // The object and its components are built together, as a template builds them.
    AutoDestroy* Make(const std::function<void(GameObject&, AutoDestroy&)>& setup) {
        // The batch stays open until Make returns, so the callback's settings and child objects
        // are in place when it closes.
        World::Batch batch(engine.world);
        auto* go = GameObject::Create("effect");
        auto* autoDestroy = go->AddComponent<AutoDestroy>();
        setup(*go, *autoDestroy);
        return autoDestroy;
    }
    // The child is switched off before its emitter is added, so an inactive emitter has never been
    // active. Starting the emitter is left to the caller or to AutoDestroy.
    static ParticleEmitter* AddEmitter(GameObject& parent, float duration,
                                       ParticleEmitter::StartLifetime lifetime, bool active = true) {
        auto* child = GameObject::Create("particles", &parent.GetTransform());
        child->SetActive(active);
        auto* emitter = child->AddComponent<ParticleEmitter>();
        emitter->duration = duration;
        emitter->startLifetime = lifetime;
        return emitter;
    }
    // Real seconds until the object is gone, or -1 after the limit.
    float SecondsUntilGone(Ref<GameObject> go, float limit = 10) {
        // Time is the number of steps taken, so it runs on when the game's time scale is zero. The
        // step has already happened when the check is made, hence the added frame: an object gone
        // after the first step gives 1/60. The -1 lies outside the tolerance of each expected
        // time.
        for (float t = 0; t < limit; t += kFrame) {
            engine.Step();
            if (!go) return t + kFrame;
        }
        return -1;
    }
    // Adding a half rounds to the nearest frame; otherwise 0.9 s could come out as 53 frames
    // instead of 54 through float error.
    void Seconds(float s) { engine.Step(static_cast<int>(s / kFrame + 0.5f)); }

    Engine engine{std::make_unique<HeadlessBackend>()};
};

using Lifetime = ParticleEmitter::StartLifetime;
using Mode = ParticleEmitter::StartLifetime::Mode;

TEST_F(AutoDestroyTest, CountsRealTimeSoAPausedGameStillClearsUp) {
    Ref<GameObject> go = &Make([](GameObject&, AutoDestroy& a) { a.destroyAfter = 1; })->GetGameObject();
    Time::SetTimeScale(0);
    EXPECT_NEAR(SecondsUntilGone(go), 1.0f, 3 * kFrame);
}

TEST_F(AutoDestroyTest, WaitsForTheLongestParticleLifetime) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, Lifetime>> emitters; // duration, start lifetime
        bool inactiveEmitters;
        bool checkForParticles;
        float expectedSeconds;
    };
    // The expected time is the 0.5 s delay plus the largest sum of duration and longest start
    // lifetime. For several emitters, 0.2 + 0.3 = 0.5 loses to 1 + 1 = 2, which gives 2.5 s. With
    // two constants the larger counts in whichever order they stand, 0.5 + 0.25 + 1.5 = 2.25, and
    // the 9 belongs to the other mode and must be ignored.
    const Case cases[] = {
        {"no particles", {}, false, true, 0.5f},
        {"one constant", {{0.5f, {Mode::Constant, 1.0f}}}, false, true, 2.0f},
        {"upper of two constants", {{0.25f, {Mode::TwoConstants, 9, 0.5f, 1.5f}}}, false, true, 2.25f},
        {"constants given high first", {{0.25f, {Mode::TwoConstants, 9, 1.5f, 0.5f}}}, false, true, 2.25f},
        {"longest of several",
         {{0.2f, {Mode::Constant, 0.3f}}, {1.0f, {Mode::Constant, 1.0f}}},
         false,
         true,
         2.5f},
        {"switched-off children count", {{1.0f, {Mode::Constant, 0.5f}}}, true, true, 2.0f},
        {"not checked", {{1.0f, {Mode::Constant, 1.0f}}}, false, false, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoDestroy* a = Make([&](GameObject& go, AutoDestroy& ad) {
            ad.destroyAfter = 0.5f;
            ad.checkForParticles = c.checkForParticles;
            for (auto& [duration, lifetime] : c.emitters)
                AddEmitter(go, duration, lifetime, !c.inactiveEmitters)->Play();
        });
        EXPECT_NEAR(SecondsUntilGone(&a->GetGameObject()), c.expectedSeconds, 3 * kFrame);
    }
}

TEST_F(AutoDestroyTest, PooledObjectSwitchesOffAndRestartsWhenSwitchedOn) {
    auto* parent = GameObject::Create("pool parent");
    ParticleEmitter* emitter = nullptr;
    AutoDestroy* a = Make([&](GameObject& go, AutoDestroy& ad) {
        ad.destroyAfter = 1;
        ad.disableInsteadOfDestroy = true;
        ad.checkForParticles = true;
        emitter = AddEmitter(go, 0.1f, {Mode::Constant, 0.1f});
        go.GetTransform().SetParent(&parent->GetTransform());
    });
    Ref<GameObject> go = &a->GetGameObject();
    // The second round starts from the object as the first one left it, so it shows that the timer
    // and the particles really begin again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        engine.Step();
        EXPECT_TRUE(emitter->IsPlaying()) << "particles restart with each use";
        Seconds(0.9f);
        EXPECT_TRUE(go->ActiveSelf());
        // The object is still on after 55 frames, about 0.92 s, and off by frame 79, about 1.32 s.
        // That is later than the 1 s delay and the emitter's 0.1 + 0.1 s together.
        Seconds(0.4f);
        ASSERT_TRUE(go) << "switched off, not destroyed";
        EXPECT_FALSE(go->ActiveSelf());
        EXPECT_FALSE(emitter->IsPlaying());
        // Switching off also takes the object out from under its parent.
        EXPECT_EQ(go->GetTransform().Parent(), nullptr);
        EXPECT_FLOAT_EQ(a->GetCurrentTimer(), 1.0f) << "rewound for the next use";
        // Time spent switched off must not use up the rewound timer.
        Seconds(2);
        go->SetActive(true);
    }
}

TEST_F(AutoDestroyTest, StartWhenVisibleWaitsUntilTheObjectIsInView) {
    AutoDestroy* a = Make([](GameObject& go, AutoDestroy& ad) {
        ad.destroyAfter = 0.5f;
        ad.startWhenVisible = true;
        // The view reaches 5 units up and the margin adds a tenth of its height of 10, so the
        // limit is at 6: 6.2 is outside and 5.8 inside.
        go.GetTransform().SetPosition({0, 6.2f, 0}); // just beyond the margin of a tenth of the view
    });
    Ref<GameObject> go = &a->GetGameObject();
    Seconds(2);
    ASSERT_TRUE(go);
    go->GetTransform().SetPosition({0, 5.8f, 0}); // off the view but inside the margin
    // The full delay is still to come, so the two seconds out of view did not count.
    EXPECT_NEAR(SecondsUntilGone(go), 0.5f, 3 * kFrame);
}

TEST_F(AutoDestroyTest, DestroyWhenOffScreenWaitsWhileTheObjectIsInView) {
    AutoDestroy* a = Make([](GameObject&, AutoDestroy& ad) {
        ad.destroyAfter = 0.5f;
        ad.destroyWhenOffScreen = true;
    });
    Ref<GameObject> go = &a->GetGameObject();
    Seconds(2);
    ASSERT_TRUE(go) << "still on screen";
    go->GetTransform().SetPosition({0, -6, 0});
    // The delay ran out long ago while the object was in view, so leaving the screen ends it
    // within two frames and starts no new wait.
    engine.Step(2);
    EXPECT_FALSE(go);
}

TEST_F(AutoDestroyTest, ManualStartStopAndTimerShare) {
    AutoDestroy* a = Make([](GameObject&, AutoDestroy& ad) {
        ad.destroyAfter = 2;
        ad.autoStart = false;
    });
    Ref<GameObject> go = &a->GetGameObject();
    Seconds(3);
    ASSERT_TRUE(go) << "waits to be started";
    a->ResetAutoDestroy();
    EXPECT_FLOAT_EQ(a->GetTimerPerc(), 1.0f);
    Seconds(1);
    // The share is what remains: 1 s of 2 s gives 0.5. The tolerance of 0.02 equals the 0.04 s
    // allowed for the timer below.
    EXPECT_NEAR(a->GetTimerPerc(), 0.5f, 0.02f);
    EXPECT_NEAR(a->GetCurrentTimer(), 1.0f, 0.04f);
    // Stopping also rewinds, so the timer reads the full 2 s again and not the remaining one.
    a->Stop();
    EXPECT_FLOAT_EQ(a->GetCurrentTimer(), 2.0f);
    Seconds(3);
    ASSERT_TRUE(go) << "stopped";
    a->ResetAutoDestroy();
    EXPECT_NEAR(SecondsUntilGone(go), 2.0f, 3 * kFrame);
}

TEST_F(AutoDestroyTest, ObjectKeptAcrossSceneLoadsKeepsCounting) {
    engine.scenes.Register("a", [] {});
    engine.scenes.Register("b", [] {});
    engine.scenes.LoadScene("a");
    engine.Step();
    AutoDestroy* a = Make([](GameObject& go, AutoDestroy& ad) {
        ad.destroyAfter = 1;
        go.DontDestroyOnLoad();
    });
    Ref<GameObject> go = &a->GetGameObject();
    Seconds(0.25f);
    engine.scenes.LoadScene("b");
    // The quarter second before the load is added back; a timer restarted by the load would give
    // 1.25 s.
    EXPECT_NEAR(SecondsUntilGone(go) + 0.25f, 1.0f, 3 * kFrame);
}

} // namespace
