/*
 * Exercises the object that hosts routines and relays pause and quit events independently of the
 * loaded scene. The fixture brings up a headless engine with scene "a" current, and the tests then
 * advance time only through engine.Step, so each expectation is an exact count of frames. The
 * helper routines report back through references to locals of the test, which therefore have to
 * stay alive for as long as the engine is stepped.
 */
#include "framework/core/SceneAttachment.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tf::engine;
using tf::SceneAttachment;

namespace {

// Never ends by itself; it runs until it is stopped or its host goes. The count rises after the
// wait, so a routine started between steps adds one per step.
Routine CountFrames(int& frames) {
    while (true) {
        co_await NextFrame();
        ++frames;
    }
}

Routine SetAfter(float seconds, bool& done) {
    co_await WaitSeconds(seconds);
    done = true;
}

struct Waiter : Component {
    bool* innerDone = nullptr;
    bool resumed = false;
    // innerDone is dereferenced here, so a test must set it after AddComponent and before the next
    // Step.
    void Start() override { StartRoutine(WaitThenResume()); }
    Routine WaitThenResume() {
        // The inner routine is handed to the attachment and only the wait belongs to this
        // component, so destroying the component leaves the inner one running.
        co_await SceneAttachment::WaitRoutine(SetAfter(0.5f, *innerDone));
        resumed = true;
    }
};

class SceneAttachmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes.Register("a", [] {});
        engine.scenes.Register("b", [] {});
        engine.scenes.LoadScene("a");
        // A requested load takes effect at the end of a frame. Without this step, objects a test
        // creates would go away with the pending change.
        engine.Step();
    }
    Engine engine{std::make_unique<HeadlessBackend>()};
};

TEST_F(SceneAttachmentTest, MadeOnceAsAPersistentObject) {
    EXPECT_FALSE(SceneAttachment::HasInstance());
    SceneAttachment& attachment = SceneAttachment::GetInstance();
    EXPECT_TRUE(SceneAttachment::HasInstance());
    EXPECT_EQ(&SceneAttachment::GetInstance(), &attachment);
    EXPECT_EQ(attachment.GetGameObject().Name(), "_sceneAttachment");
    engine.scenes.LoadScene("b");
    engine.Step();
    ASSERT_TRUE(SceneAttachment::HasInstance());
    EXPECT_EQ(&SceneAttachment::GetInstance(), &attachment);
}

TEST_F(SceneAttachmentTest, AttachedRoutinesOutliveSceneLoads) {
    int attachedFrames = 0, sceneFrames = 0;
    SceneAttachment::AttachRoutine(CountFrames(attachedFrames));
    struct Host : Component {};
    GameObject::Create("scene host")->AddComponent<Host>()->StartRoutine(CountFrames(sceneFrames));
    engine.Step(3);
    engine.scenes.LoadScene("b");
    engine.Step(5);
    // Three frames from Step(3), plus the first frame of Step(5), which still runs before the old
    // scene is dropped. The attached routine gets all 3 + 5 = 8.
    EXPECT_EQ(sceneFrames, 4) << "the scene goes at the end of the frame that asked for the load";
    EXPECT_EQ(attachedFrames, 8);
}

TEST_F(SceneAttachmentTest, StopsOneRoutineOrAll) {
    int first = 0, second = 0;
    RoutineHandle handle = SceneAttachment::AttachRoutine(CountFrames(first));
    SceneAttachment::AttachRoutine(CountFrames(second));
    engine.Step(2);
    SceneAttachment::StopOneRoutine(handle);
    engine.Step(2);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 4);
    SceneAttachment::StopRoutines();
    engine.Step(2);
    EXPECT_EQ(second, 4);
}

TEST_F(SceneAttachmentTest, WaitRoutineResumesTheCallerAndOutlivesIt) {
    bool keptDone = false, orphanDone = false;
    auto* kept = GameObject::Create("kept")->AddComponent<Waiter>();
    kept->innerDone = &keptDone;
    auto* orphan = GameObject::Create("orphan")->AddComponent<Waiter>();
    orphan->innerDone = &orphanDone;
    // At 60 frames a second the half-second wait needs about 30 frames. The checks come at 20
    // frames, too early, and at 35, late enough.
    engine.Step(10);
    Destroy(&orphan->GetGameObject());
    engine.Step(10);
    EXPECT_FALSE(keptDone);
    EXPECT_FALSE(kept->resumed);
    engine.Step(15);
    EXPECT_TRUE(keptDone);
    EXPECT_TRUE(orphanDone) << "the routine runs on the attachment, not on its caller";
    engine.Step();
    EXPECT_TRUE(kept->resumed);
}

TEST_F(SceneAttachmentTest, RelaysPauseAndQuitOnceBooted) {
    std::vector<bool> pauses;
    int quits = 0;
    Connection pause = SceneAttachment::ListenPause([&](bool paused) { pauses.push_back(paused); });
    SceneAttachment::ListenQuit([&] { ++quits; });
    EXPECT_FALSE(SceneAttachment::GetInstance().IsBooted());
    engine.SetPaused(true);
    engine.SetPaused(false);
    EXPECT_TRUE(pauses.empty()) << "not booted before its first frame ends";
    engine.Step();
    EXPECT_TRUE(SceneAttachment::GetInstance().IsBooted());
    engine.SetPaused(true);
    engine.SetPaused(false);
    // Only the pair sent after booting is here, so the earlier changes were dropped and not
    // queued.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    SceneAttachment::RemovePause(pause);
    engine.SetPaused(true);
    EXPECT_EQ(pauses.size(), 2u);
    engine.RequestQuit();
    EXPECT_EQ(quits, 1);
}

} // namespace
