/*
 * Checks the camera flights that show an object to the player: when they are held back, where the
 * camera goes and what is restored afterwards. A highlight is queued, waits until no blocker is
 * left, flies to its target, runs the target's action, and the camera flies back once the queue is
 * done. Tests move time on with Seconds() and read the rig position, the camera size, the input
 * state and the names the actions recorded.
 */
#include "framework/tutorial/CameraHighlightController.h"
#include "framework/dialog/DialogLayouts.h"
#include "framework/tutorial/CameraBlocker.h"
#include "framework/tutorial/HighlightableObject.h"
#include "tests/framework/visuals/VisualsTestScene.h"

#include <gtest/gtest.h>

namespace tf::testing {
namespace {

using engine::Vec3;

constexpr Vec3 kStart{0, 0, -10};

// The scene's highlight over the test camera (size 10 at the origin), with objects to fly to.
class CameraHighlightControllerTest : public VisualsTestScene {
protected:
    CameraHighlightControllerTest() {
        highlight = engine::GameObject::Create("highlight")->AddComponent<CameraHighlightController>();
        engine->Step();
    }
    HighlightableObject* Target(const char* name, Vec3 at, float zoom) {
        auto* object = engine::GameObject::Create(name);
        object->GetTransform().SetPosition(at);
        auto* target = object->AddComponent<HighlightableObject>();
        target->CameraZoom = zoom;
        target->ZoomDuration = 1;
        // The callback keeps the name as a bare pointer, so callers must pass text that outlives
        // the target, such as a literal.
        target->HighlightAction = [this, name](HighlightableObject&) { reached.push_back(name); };
        return target;
    }
    Vec3 RigAt() const { return controller->GetTransform().Position(); }
    // Input counts as on only when both the event system and the camera controller accept it; a
    // flight that turns off either one makes this false.
    bool InputOn() const { return events->IsEnabled() && !controller->disableInputs; }
    static void ExpectNear(Vec3 a, Vec3 b) {
        EXPECT_LT(Vec3::Distance(a, b), 1e-3f)
            << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y;
    }

    CameraHighlightController* highlight = nullptr;
    std::vector<std::string> reached;
};

TEST_F(CameraHighlightControllerTest, ABlockerAddedTwiceGoesWithOneRemovalAndADialogKeepsTheScreenBusy) {
    // Only the address matters: it identifies the blocker, so adding it twice holds one entry and
    // not a count of two.
    const int token = 0;
    highlight->AddBlocker(&token);
    highlight->AddBlocker(&token);
    EXPECT_TRUE(highlight->IsAnimating());
    highlight->RemoveBlocker(&token);
    EXPECT_FALSE(highlight->AreThereBlockers());
    EXPECT_FALSE(highlight->IsAnimating());

    {
        // The blocker is never released by hand; leaving the scope has to do it.
        CameraBlocker blocker;
        blocker.Hold();
        EXPECT_TRUE(CameraHighlightController::IsSceneBlocked());
    }
    EXPECT_FALSE(CameraHighlightController::IsSceneBlocked()) << "a blocker that goes lets go";

    auto dialogs = std::make_shared<DialogDataManager>();
    dialogs->DialogDatas = {{"hello", false, false, {{"dialog_merge_cog_title", "dialog_merge_cog_page_1"}}}};
    DialogPanelController* panel = DialogLayouts::BuildDialogPanel(*canvas);
    panel->DialogDataManager = dialogs;
    engine->Step();
    panel->PlayDialog("hello");
    // A dialog makes the screen busy without being registered as a blocker, so the two queries
    // differ here.
    EXPECT_TRUE(highlight->IsAnimating()) << "while a dialog shows";
    EXPECT_FALSE(highlight->AreThereBlockers());
}

TEST_F(CameraHighlightControllerTest, AHighlightWaitsForTheBlockersThenFliesThereAndBack) {
    const int token = 0;
    highlight->AddBlocker(&token);
    highlight->Highlight(Target("a", {5, 3, 0}, 6));
    Seconds(2);
    ExpectNear(RigAt(), kStart);
    EXPECT_TRUE(reached.empty()) << "held back";
    // Waiting in the queue must not take the controls from the player; input goes off only with
    // the flight.
    EXPECT_TRUE(InputOn());

    highlight->RemoveBlocker(&token);
    Seconds(1.1f); // the flight takes one time unit
    // The rig takes over x and y of the target but keeps its own z of -10.
    ExpectNear(RigAt(), {5, 3, -10});
    EXPECT_NEAR(camera->orthographicSize, 6, 1e-3f);
    EXPECT_EQ(reached, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(InputOn());
    EXPECT_TRUE(highlight->IsAnimating());

    Seconds(2.1f); // its stay, then the flight back
    ExpectNear(RigAt(), kStart);
    EXPECT_NEAR(camera->orthographicSize, 10, 1e-3f);
    EXPECT_TRUE(InputOn());
    Seconds(0.1f);
    EXPECT_FALSE(highlight->IsAnimating());
    EXPECT_EQ(reached.size(), 1u) << "the action runs once";
}

// The flight back returns to where the sequence began, at the size the last zoom started from; an
// object that goes before its turn is passed over.
TEST_F(CameraHighlightControllerTest, ASequenceReturnsToItsStartAtTheSizeOfTheLastZoomsStart) {
    highlight->Highlight(Target("a", {5, 3, 0}, 6), 2);
    HighlightableObject* gone = Target("gone", {-4, 0, 0}, 3);
    highlight->Highlight(gone, 2);
    highlight->Highlight(Target("b", {-5, -3, 0}, 4), 2);
    engine->Step();
    // Destroyed after one frame, while the first target is being shown and this one is still
    // queued, so its action must not run.
    engine::Destroy(&gone->GetGameObject());
    Seconds(6);
    EXPECT_EQ(reached, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(highlight->IsAnimating());
    ExpectNear(RigAt(), kStart);
    // The size goes from 10 to 6 for the first target and from 6 to 4 for the last, so the flight
    // back ends at 6 and not at 10. Had the destroyed target been shown, the last zoom would have
    // started from its 3.
    EXPECT_NEAR(camera->orthographicSize, 6, 1e-3f);
}

} // namespace
} // namespace tf::testing
