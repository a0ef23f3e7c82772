/*
 * Plays the menu tutorial end to end on a headless engine and checks which element the finger
 * points at after every move. A test loads the menu scene, sends taps through the engine's input
 * queue, then reads the step number from the tutorial controller and the finger's parent from the
 * transform tree. The panels, player data and database are reached through statics, so the fixture
 * resets them around each test. Helpers that go through an Instance() need OpenMenu to have run
 * first.
 */
#include "app/CombatSceneBuilder.h"
#include "app/GameServices.h"
#include "app/MenuSceneBuilder.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/dialog/DialogPanelController.h"
#include "framework/save/Database.h"
#include "framework/save/PlayerData.h"
#include "game/arena/ArenaController.h"
#include "game/arena/ArenaPanel.h"
#include "game/menu/NavBarController.h"
#include "game/menu/UnitInfoPanel.h"
#include "game/menu/UnitListPanel.h"
#include "game/tutorial/TutorialMenuController.h"
#include "tests/app/AppTestRuns.h"

#include <gtest/gtest.h>

namespace tf::app {
namespace {

// The menu as the game builds it, in a fresh data folder, played through taps on its buttons.
class TutorialMenuRunTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the reset happens with the engine already
    // alive. Services and scene builders are registered after it, and OpenMenu relies on that
    // registration to load the menu by name.
    TutorialMenuRunTest() {
        testing::StartOverAsAFreshProcess();
        InstallGameServices(engine);
        RegisterMenuScene(engine);
        RegisterCombatScene(engine);
    }
    // This body runs before the members are destroyed, so the reset still finds the engine and its
    // data folder in place.
    ~TutorialMenuRunTest() override { testing::StartOverAsAFreshProcess(); }

    void OpenMenu() {
        engine.scenes.LoadScene(kMenuScene);
        engine.Step(60);
    }
    // Goes the way a player's touch does: the rectangle's centre is queued as a press, one frame
    // passes, and the release follows at the same point. The ASSERT lines leave only this helper,
    // so after a null target the test itself carries on and fails at its next check.
    void Tap(engine::Transform* at) {
        ASSERT_NE(at, nullptr);
        auto* rect = engine::RectTransform::Of(at->GetGameObject());
        ASSERT_NE(rect, nullptr);
        engine::Vec2 centre = rect->WorldRect().Center();
        engine.input.QueuePress(centre);
        engine.Step();
        engine.input.QueueRelease(centre);
        engine.Step(40); // the panels fade
    }
    // An unset reference becomes null, which Tap reports as a failed assertion instead of
    // following it.
    static engine::Transform* Of(const engine::Ref<engine::Button>& button) {
        return button ? &button->GetTransform() : nullptr;
    }
    static engine::Transform* NavButton(NavBarButtonType type) {
        return &NavBarController::Instance()->GetButton(type)->GetTransform();
    }
    // Searched for anew on each call, because loading the menu again brings a new controller.
    static TutorialMenuController* Tutorial() {
        return engine::Engine::Current().world.FindObjectOfType<TutorialMenuController>();
    }
    // Where the finger points: the element it is a child of.
    static engine::Transform* FingerOn() {
        TutorialMenuController* tutorial = Tutorial();
        engine::GameObject* finger = tutorial ? tutorial->Finger() : nullptr;
        return finger ? finger->GetTransform().Parent() : nullptr;
    }
    // Needs the unit list to hold at least one card; the first child is the card that step 2
    // points at.
    static engine::Transform* FirstCard() {
        return UnitListPanel::Instance()->LayoutContainer->GetTransform().GetChild(0);
    }

    // Declared before the engine, whose configuration reads its path; members are destroyed in
    // reverse, so the folder also outlasts the engine.
    engine::ScratchFolder folder;
    engine::Engine engine{
        std::make_unique<engine::HeadlessBackend>(),
        engine::EngineConfig{.dataDir = folder.path, .resourcesDir = TICKFORGE_TEST_RESOURCES}};
};

TEST_F(TutorialMenuRunTest, TheFingerFollowsTheSixStepsAndStaysOnBattle) {
    OpenMenu();
    DialogPanelController* dialog = DialogPanelController::Instance();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->CurrentDialog(), nullptr);
    EXPECT_EQ(dialog->CurrentDialog()->Id, "dialog_unit_collection");
    engine::NullAudioOutput& sound = testing::NullOutput(engine);
    // The typing may use either of two clips, so their start counts are added and one start of
    // either is enough.
    EXPECT_GT(sound.StartCount("blip_1") + sound.StartCount("blip_2"), 0) << "the text types with its sound";
    ASSERT_EQ(Tutorial()->Step(), 1);
    EXPECT_EQ(FingerOn(), NavButton(NavBarButtonType::Units));
    EXPECT_TRUE(Tutorial()->Finger()->ActiveInHierarchy());

    // The arena panel first: the finger waits on Units all the same.
    Tap(NavButton(NavBarButtonType::Combat));
    ASSERT_TRUE(ArenaPanel::Instance()->IsOpen());
    EXPECT_EQ(Tutorial()->Step(), 1);

    Tap(NavButton(NavBarButtonType::Units));
    ASSERT_EQ(Tutorial()->Step(), 2);
    EXPECT_EQ(FingerOn(), FirstCard());
    EXPECT_EQ(Tutorial()->Finger()->GetTransform().LocalPosition(), (engine::Vec3{-50, -50, 0}))
        << "the card's middle is its pivot";

    // Credited before the card is opened, so the balance is there when the upgrade button is
    // tapped.
    PlayerData::EarnSC(100000);
    Tap(FirstCard());
    ASSERT_EQ(Tutorial()->Step(), 3);
    EXPECT_EQ(FingerOn(), Of(UnitInfoPanel::Instance()->UpgradeButton));

    Tap(Of(UnitInfoPanel::Instance()->UpgradeButton));
    ASSERT_EQ(Tutorial()->Step(), 4);
    EXPECT_EQ(FingerOn(), Of(UnitInfoPanel::Instance()->CloseButton));

    // Closing the card leads to step 5, which asks for Combat although that button was already
    // tapped during step 1: a tap made ahead of its step does not count towards it.
    Tap(Of(UnitInfoPanel::Instance()->CloseButton));
    ASSERT_EQ(Tutorial()->Step(), 5);
    EXPECT_EQ(FingerOn(), NavButton(NavBarButtonType::Combat));

    Tap(NavButton(NavBarButtonType::Combat));
    ASSERT_EQ(Tutorial()->Step(), 6);
    EXPECT_EQ(FingerOn(), Of(ArenaPanel::Instance()->BattleButton));
    // No input arrives during these 300 frames, so a finger that timed out or moved on by itself
    // would show here.
    engine.Step(300);
    EXPECT_EQ(FingerOn(), Of(ArenaPanel::Instance()->BattleButton)) << "it stays there";
    EXPECT_TRUE(Tutorial()->Finger()->ActiveInHierarchy());
}

// Each visit starts the walk-through again; the opening dialog, once read, is not told again.
TEST_F(TutorialMenuRunTest, EveryVisitStartsOverAndAnUpgradeDoneEarlierIsPassed) {
    OpenMenu();
    Tap(NavButton(NavBarButtonType::Units));
    ASSERT_EQ(Tutorial()->Step(), 2);
    // Closing the dialog is what makes it count as read; the next visit then finds no current
    // dialog.
    DialogPanelController::Instance()->Close(false);

    OpenMenu(); // left and entered again
    ASSERT_EQ(Tutorial()->Step(), 1);
    EXPECT_EQ(FingerOn(), NavButton(NavBarButtonType::Units));
    EXPECT_EQ(DialogPanelController::Instance()->CurrentDialog(), nullptr) << "read once";

    Tap(NavButton(NavBarButtonType::Units));
    PlayerData::EarnSC(100000);
    Tap(FirstCard());
    Tap(Of(UnitInfoPanel::Instance()->UpgradeButton));
    ASSERT_EQ(Tutorial()->Step(), 4);

    // The third visit begins at step 1 like the others, but the upgrade bought on the second one
    // outlives the scene load. Units leads to step 2, and the card then goes from 2 to 4 without
    // stopping at the upgrade button.
    OpenMenu();
    Tap(NavButton(NavBarButtonType::Units));
    Tap(FirstCard());
    EXPECT_EQ(Tutorial()->Step(), 4) << "the soldier was upgraded before: straight to Close";
    EXPECT_EQ(FingerOn(), Of(UnitInfoPanel::Instance()->CloseButton));
}

TEST_F(TutorialMenuRunTest, TwoWinsShowNoFinger) {
    // Stored before the menu loads, so the tutorial finds the two wins when it decides whether to
    // start.
    Database::Instance().SetData(ArenaController::TotalWinsKey, 2, true);
    OpenMenu();
    // Step 0 stands for a walk-through that is not running. The controller still exists, since it
    // is dereferenced here, but it has no finger and the opening dialog is held back too.
    EXPECT_EQ(Tutorial()->Step(), 0);
    EXPECT_EQ(Tutorial()->Finger(), nullptr);
    EXPECT_EQ(DialogPanelController::Instance()->CurrentDialog(), nullptr);
}

} // namespace
} // namespace tf::app
