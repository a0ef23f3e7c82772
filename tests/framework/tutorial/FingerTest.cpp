/*
 * Exercises tutorial fingers, objects that complete on the event of their id: they destroy
 * themselves, run their end actions and show the object that comes next. The fixture makes each
 * finger switched off, so that a test can wire it up and choose when it shows. Completion is
 * stored in the database under "completed_" plus the id, so a finger shown after that goes by the
 * next frame. The tests watch destruction through engine::Ref handles, which turn false once their
 * object is gone.
 */
#include "framework/tutorial/Finger.h"
#include "framework/save/Database.h"
#include "framework/tutorial/FingerButtonActivator.h"
#include "tests/framework/visuals/VisualsTestScene.h"

#include <gtest/gtest.h>

namespace tf::testing {
namespace {

class FingerTest : public VisualsTestScene {
protected:
    // A finger of the id, switched off until a test switches it on.
    engine::GameObject* MakeFinger(const std::string& id, engine::GameObject* next = nullptr) {
        auto* object = engine::GameObject::Create("finger " + id);
        // Off before the component is added, so the id and the next object are in place before the
        // finger first shows.
        object->SetActive(false);
        auto* finger = object->AddComponent<Finger>();
        finger->EventCompletionId = id;
        finger->NextFingerContainer = next;
        finger->EndActions.Add([this] { ++ended; });
        return object;
    }
    // Runs of the end actions, summed over the fingers of one test: two completed fingers give 2.
    int ended = 0;
};

TEST_F(FingerTest, AFingerAlreadyCompletedGoesWhenSwitchedOnAndShowsTheNextOne) {
    auto* next = engine::GameObject::Create("next");
    // Must be stored before the finger is switched on, as that is when the finger finds itself
    // completed.
    Database::Instance().SetData("completed_units", true, true);
    engine::Ref<engine::GameObject> finger = MakeFinger("units", next);
    finger->SetActive(true);
    engine->Step();
    EXPECT_FALSE(finger) << "destroyed";
    EXPECT_TRUE(next->ActiveSelf());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Finger::IsFingerActive("units"));
}

TEST_F(FingerTest, OneEventCompletesOnlyTheFirstOfTwoFingersAndTheSecondGoesWhenShownAgain) {
    auto* next = engine::GameObject::Create("next");
    engine::Ref<engine::GameObject> first = MakeFinger("battle", next);
    engine::Ref<engine::GameObject> second = MakeFinger("battle");
    first->SetActive(true);
    second->SetActive(true);
    EXPECT_FALSE(next->ActiveSelf()) << "hidden while its finger shows";
    EXPECT_TRUE(Finger::IsFingerActive("battle"));

    Finger::SendEvent("battle");
    engine->Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(next->ActiveSelf());
    EXPECT_TRUE(Finger::IsFingerActive("battle")) << "the second still shows";
    EXPECT_TRUE(Database::Instance().GetData("completed_battle", false));
    EXPECT_NE(Database::Instance().SaveText().find("completed_battle"), std::string::npos) << "for good";

    // The event went to the first finger only; being shown again is what makes the second meet the
    // stored completion.
    second->SetActive(false);
    second->SetActive(true);
    engine->Step();
    EXPECT_FALSE(second);
    Finger::SendEvent("battle"); // nothing left to complete
    EXPECT_EQ(ended, 2);
}

TEST_F(FingerTest, AButtonActivatorShowsItsFingerWhileTheButtonWorksAndCompletesAfterItsClicks) {
    engine::Ref<engine::GameObject> finger = MakeFinger("upgrade");
    auto* button = engine::GameObject::Create("button")->AddComponent<engine::Button>();
    auto* activator = engine::GameObject::Create("activator")->AddComponent<FingerButtonActivator>();
    // The raw pointer dangles once the activator is destroyed, while this handle can still be
    // asked.
    engine::Ref<FingerButtonActivator> held(activator);
    activator->fingerEventId = "upgrade";
    activator->TargetFinger = finger;
    activator->DeactivateWhenClicked = button;
    activator->ClickCountToDeactivate = 2;
    engine->Step(2);
    EXPECT_TRUE(finger->ActiveSelf());

    button->interactable = false;
    engine->Step();
    EXPECT_FALSE(finger->ActiveSelf());
    button->interactable = true;
    engine->Step();
    ASSERT_TRUE(finger->ActiveSelf());

    // Raised directly rather than by a tap: the first click leaves the finger alone, the second
    // reaches the count of 2.
    button->onClick.Raise();
    EXPECT_TRUE(finger);
    button->onClick.Raise();
    engine->Step(2);
    EXPECT_FALSE(finger) << "completed by the second click";
    engine->Step(2);
    EXPECT_FALSE(held) << "the activator goes after its finger";
}

} // namespace
} // namespace tf::testing
