/*
 * Plays the guided first match of the combat scene with queued presses, drags and releases, and
 * checks what the player is offered, told and shown at each step. A guided turn runs in a fixed
 * order: wait until the script wants a gear and the view has settled, read the dialog away, drag
 * the gear to its cell, tap ready. The static helpers look objects up through singletons and the
 * current engine, so they need an open scene. Tests that change the save data or the configuration
 * do so before opening it.
 */
#include "app/CombatSceneBuilder.h"
#include "app/GameServices.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/dialog/DialogPanelController.h"
#include "framework/save/Database.h"
#include "game/arena/ArenaController.h"
#include "game/config/GameConfig.h"
#include "game/gears/GearController.h"
#include "game/gears/UserBoardController.h"
#include "game/hud/PausePanel.h"
#include "game/input/BoardActivity.h"
#include "game/input/GearChoiceController.h"
#include "game/input/GearHolder.h"
#include "game/input/PlayerBoardInputController.h"
#include "game/input/ReadyButtonController.h"
#include "game/match/CombatMatchController.h"
#include "game/tutorial/TutorialCombatController.h"
#include "tests/app/AppTestRuns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace tf::app {
namespace {

using engine::Vec2;
using engine::Vec3;

// One guided turn: the gear offered alone, its cell as an offset from the ticking gear, its dialog.
struct ScriptedTurn {
    const char* gear;
    Cell offset;
    const char* dialog; // none when empty
};

// The order matters: each entry is played as one turn, and the next turn is expected to offer the
// next gear.
const ScriptedTurn kRoundOne[] = {{"spawner_gear_soldier", {1, 0}, "dialog_soldier_cog"},
                                  {"multiplier_gear_2", {1, -1}, "dialog_multiplier_cog"},
                                  {"multiplier_gear_4", {0, -1}, ""}};
// The last two turns drop equal gears on the same cell, so the second merges into the first and
// leaves a multiplier_gear_2 there.
const ScriptedTurn kRoundTwo[] = {{"spawner_gear_archer", {-1, 0}, "dialog_archer_cog"},
                                  {"multiplier_gear_1", {-1, -1}, ""},
                                  {"multiplier_gear_1", {-1, -1}, "dialog_merge_cog"}};

// The combat scene as the game builds it, in a fresh data folder, played only through scripted
// presses, drags and releases on the screen.
class TutorialCombatRunTest : public ::testing::Test {
protected:
    static constexpr int kMinute = 60 * 60;

    // The members are already built when this body runs. The reset comes first so that it does not
    // undo the installation, and the scene must be registered before Open can load it by name.
    TutorialCombatRunTest() {
        testing::StartOverAsAFreshProcess();
        InstallGameServices(engine);
        RegisterCombatScene(engine);
    }
    // Runs before the members are destroyed, so the process-wide state is dropped while the engine
    // still exists.
    ~TutorialCombatRunTest() override { testing::StartOverAsAFreshProcess(); }

    void Open() {
        engine.scenes.LoadScene(kCombatScene);
        engine.Step(2);
    }
    // The condition is asked before each frame, so one that already holds costs no frame. It is
    // asked once more for the result, which means it must not have side effects. The default limit
    // is 10800 frames, three minutes of play, enough to wait through a fight between two turns.
    bool StepUntil(const std::function<bool()>& done, int frames = 3 * kMinute) {
        for (int i = 0; i < frames && !done(); ++i)
            engine.Step();
        return done();
    }

    static TutorialCombatController* Tutorial() {
        return engine::Engine::Current().world.FindObjectOfType<TutorialCombatController>();
    }
    static UserBoardController& Board() {
        return *PlayerBoardInputController::Instance()->UserBoardController;
    }
    static GearChoiceController& Choice() { return *GearChoiceController::Instance(); }
    static DialogPanelController& Dialog() { return *DialogPanelController::Instance(); }
    // The search has to find the button while it is hidden too, because IsReadyShown asks for its
    // state then.
    static engine::Button& Ready() {
        return *engine::Engine::Current().world.FindObjectOfType<ReadyButtonController>(true)->Button;
    }
    static bool IsReadyShown() { return Ready().GetGameObject().ActiveInHierarchy(); }
    // Counted from where the ticking gear stands now: with it on (3, 3), an offset of (1, -1)
    // gives (4, 2).
    static Cell TickerPlus(Cell offset) {
        Cell ticker = Board().GetTickerPosition();
        return {ticker.x + offset.x, ticker.y + offset.y};
    }
    // The player's turn as a player sees it: the view on the boards and the offer slid in.
    static bool IsPlayersTurnSettled() {
        // All of these must hold at once: the turn changes hands before the camera has finished
        // zooming and the offer has finished sliding, and a drag begun then would miss its screen
        // points. The tolerance allows for animations that end a rounding error away from their
        // goal.
        auto* camera = engine::Camera::Main();
        return CombatMatchController::Instance().TurnActiveUser == User::Player && camera &&
               std::fabs(camera->orthographicSize - GameConfig::Get().CameraModeZooms.x) < 1e-3f &&
               std::fabs(Choice().Container->GetTransform().LocalPosition().y) < 1e-3f;
    }
    // One entry for each holder, in order, with an empty string for a holder that has no gear, so
    // a guided offer reads as "", the gear, "".
    static std::vector<std::string> Offer() {
        std::vector<std::string> ids;
        for (auto& holder : Choice().Holders)
            ids.push_back(holder->Id());
        return ids;
    }

    static Vec2 ScreenOf(Vec3 world) {
        Vec3 at = engine::Camera::Main()->WorldToScreenPoint(world);
        return {at.x, at.y};
    }
    // Both ends are converted to screen points before the press, so later camera movement does not
    // bend the path. The moves come at one, two and three thirds of the way, each in its own
    // frame: from (0, 0) to (90, 30) they are (30, 10), (60, 20) and (90, 30).
    void Drag(Vec3 from, Vec3 to) {
        Vec2 a = ScreenOf(from), b = ScreenOf(to);
        engine.input.QueuePress(a);
        engine.Step();
        for (int i = 1; i <= 3; ++i) {
            engine.input.QueueMove(a + (b - a) * (static_cast<float>(i) / 3));
            engine.Step();
        }
        engine.input.QueueRelease(b);
        engine.Step(3);
    }
    void Tap(Vec2 at) {
        engine.input.QueuePress(at);
        engine.Step();
        engine.input.QueueRelease(at);
        engine.Step();
    }
    // An interface rectangle is used as screen coordinates directly, without the camera conversion
    // that board positions need.
    void TapCentre(engine::GameObject& object) {
        Tap(engine::RectTransform::Of(object)->WorldRect().Center());
    }
    // Taps on the box until it has closed: the first tap of a page shows it whole, the next turns it.
    void ReadDialog() {
        // A turn without a dialog skips the loop at once. Each tap waits for the animation to end,
        // and the limit of 20 keeps a dialog that never closes from hanging the test; the check
        // after the loop then reports it.
        for (int taps = 0; taps < 20 && Dialog().CurrentDialog(); ++taps) {
            ASSERT_TRUE(StepUntil([] { return !Dialog().IsAnimating(); }, 120));
            TapCentre(*Dialog().DialogContainer);
        }
        EXPECT_EQ(Dialog().CurrentDialog(), nullptr);
        StepUntil([] { return !Dialog().IsActive(); }, 60);
    }

    // Waits for the guided turn, checks what it offers and says, and puts its gear where it belongs.
    void PlayGuidedTurn(const ScriptedTurn& turn) {
        ASSERT_TRUE(StepUntil([] { return Tutorial()->IsWaitingForGear() && IsPlayersTurnSettled(); }));
        EXPECT_EQ(Offer(), (std::vector<std::string>{"", turn.gear, ""})) << "the scripted gear alone";
        const DialogData* dialog = Dialog().CurrentDialog();
        // No dialog reads as an empty string here, which matches the script entries that name
        // none.
        EXPECT_EQ(dialog ? dialog->Id : "", turn.dialog);
        EXPECT_FALSE(IsReadyShown());
        ASSERT_NE(Tutorial()->Arrow(), nullptr);
        Cell target = TickerPlus(turn.offset);
        EXPECT_EQ(Tutorial()->TargetCell(), target);
        ReadDialog();
        EXPECT_FALSE(IsReadyShown()) << "the gear is not placed yet";

        // The gear's position is read only now, after the dialog, and the drop point comes from
        // the board, so the drag follows the real layout.
        Drag(Tutorial()->ScriptedGear()->GetTransform().Position(), Board().GetWorldPosition(target));
        ASSERT_TRUE(StepUntil(IsReadyShown, 10));
        EXPECT_FALSE(Tutorial()->IsWaitingForGear());
        EXPECT_EQ(Tutorial()->Arrow(), nullptr);
        ASSERT_NE(Tutorial()->Finger(), nullptr);
        // The finger hangs under the ready button itself, so it moves and hides together with it.
        EXPECT_EQ(Tutorial()->Finger()->GetTransform().Parent(), &Ready().GetTransform());

        TapCentre(Ready().GetGameObject());
        engine.Step();
        EXPECT_EQ(Tutorial()->Finger(), nullptr) << "the finger goes with the turn";
    }

    // Declared before the engine, whose configuration takes this path; it is therefore also
    // destroyed after the engine that writes there.
    engine::ScratchFolder folder;
    // The fixed seed makes the unscripted parts, such as the fights and the later draws, repeat
    // from run to run.
    engine::Engine engine{
        std::make_unique<engine::HeadlessBackend>(),
        engine::EngineConfig{.seed = 7, .dataDir = folder.path, .resourcesDir = TICKFORGE_TEST_RESOURCES}};
};

TEST_F(TutorialCombatRunTest, AFreshSavesFirstMatchOffersTheScriptedGearsAndThenTheUsualOffer) {
    Open();
    for (const ScriptedTurn& turn : kRoundOne) {
        SCOPED_TRACE(turn.gear);
        PlayGuidedTurn(turn);
    }
    for (const ScriptedTurn& turn : kRoundTwo) {
        SCOPED_TRACE(std::string("round two ") + turn.gear);
        PlayGuidedTurn(turn);
    }
    Cell merged = TickerPlus({-1, -1});
    GearController* there = Board().Data.Get(merged.x, merged.y);
    ASSERT_NE(there, nullptr);
    EXPECT_EQ(GearInfo::Of(*there).id, "multiplier_gear_2") << "the second equal gear merged into the first";

    auto& match = CombatMatchController::Instance();
    // A count of 2 means that both guided rounds are over and the third is being played.
    ASSERT_TRUE(StepUntil([&] { return match.GetTotalRoundCount() == 2 && IsPlayersTurnSettled(); }));
    engine.Step(2);
    for (const std::string& id : Offer())
        EXPECT_FALSE(id.empty()) << "the third round offers the usual draw";
    EXPECT_FALSE(Tutorial()->IsWaitingForGear());
    EXPECT_TRUE(StepUntil(IsReadyShown, 10));
}

// A pause asked for while the guided turn's dialog is up is drawn over the dialog (the interface draws
// in hierarchy order); its resume button takes the tap, and the dialog is still there afterwards.
TEST_F(TutorialCombatRunTest, APauseDuringTheGuidedDialogGoesOverIt) {
    Open();
    ASSERT_TRUE(StepUntil([] { return Tutorial()->IsWaitingForGear() && IsPlayersTurnSettled(); }));
    ASSERT_TRUE(StepUntil([] { return !Dialog().IsAnimating(); }, 120));
    const DialogData* dialog = Dialog().CurrentDialog();
    ASSERT_NE(dialog, nullptr);
    PausePanel& pause = *PausePanel::Instance();
    // Sibling indices can be compared only under a common parent, so this has to hold for the next
    // check to mean anything.
    EXPECT_EQ(pause.GetTransform().Parent(), Dialog().GetTransform().Parent());
    EXPECT_GT(pause.GetTransform().GetSiblingIndex(), Dialog().GetTransform().GetSiblingIndex());
    TapCentre(pause.PauseButton->GetGameObject());
    engine.Step(30);
    ASSERT_TRUE(pause.IsOpen());

    TapCentre(pause.ResumeButton->GetGameObject());
    engine.Step(30);
    EXPECT_FALSE(pause.IsOpen());
    // The same pointer as before the pause: the tap on resume neither closed the dialog nor
    // replaced it.
    EXPECT_EQ(Dialog().CurrentDialog(), dialog);
}

// The player sees the gear stand where it was dropped with the arrow pointing on from it to the
// right cell, and no ready button, until it is moved there.
TEST_F(TutorialCombatRunTest, AGearDroppedOnAWrongCellKeepsTheScriptWaiting) {
    Open();
    ASSERT_TRUE(StepUntil([] { return Tutorial()->IsWaitingForGear() && IsPlayersTurnSettled(); }));
    ReadDialog();
    // Kept for the whole test, because buying and moving must carry this very object along; the
    // board's cells are compared with it by pointer.
    GearController* gear = Tutorial()->ScriptedGear();
    Cell wrong = TickerPlus({-1, 0}), target = TickerPlus({1, 0});
    Drag(gear->GetTransform().Position(), Board().GetWorldPosition(wrong));
    engine.Step(60);
    ASSERT_EQ(Board().Data.Get(wrong.x, wrong.y), gear) << "bought and placed";
    EXPECT_TRUE(Tutorial()->IsWaitingForGear());
    EXPECT_FALSE(IsReadyShown());
    ArrowDirectionController* arrow = Tutorial()->Arrow();
    ASSERT_NE(arrow, nullptr);
    // The arrow's own position is its tip, at the right cell, while its first point is its start,
    // at the gear.
    EXPECT_LT(Vec3::Distance(arrow->GetTransform().Position(), Board().GetWorldPosition(target)), 1e-3f);
    ASSERT_FALSE(arrow->Points().empty());
    EXPECT_LT(
        Vec3::Distance(arrow->Points().front()->GetTransform().Position(), gear->GetTransform().Position()),
        1e-3f)
        << "drawn from where the gear stands now";

    // Starts from the wrong cell, where the gear now stands, and no longer from the offer.
    Drag(Board().GetWorldPosition(wrong), Board().GetWorldPosition(target));
    EXPECT_TRUE(StepUntil(IsReadyShown, 10));
    EXPECT_EQ(Board().Data.Get(target.x, target.y), gear);
}

// Fewer turns than the script: the turns left over are dropped, and the next round is guided on time.
TEST_F(TutorialCombatRunTest, AnArenaOfTwoTurnsDropsTheThirdScriptedTurn) {
    // Round one then ends after its second entry. Its third, multiplier_gear_4, must not slip into
    // round two, whose first turn has to offer spawner_gear_archer; the third entry of round two
    // is dropped in the same way.
    GameConfig::Get().TurnsPerArena[0] = 2;
    Open();
    PlayGuidedTurn(kRoundOne[0]);
    PlayGuidedTurn(kRoundOne[1]);
    PlayGuidedTurn(kRoundTwo[0]);
    PlayGuidedTurn(kRoundTwo[1]);
    auto& match = CombatMatchController::Instance();
    ASSERT_TRUE(StepUntil([&] { return match.GetTotalRoundCount() == 2 && IsPlayersTurnSettled(); }));
    EXPECT_TRUE(StepUntil(IsReadyShown, 600)) << "nothing left of the scripts holds the third round";
    EXPECT_EQ(Tutorial()->Finger(), nullptr);
}

TEST_F(TutorialCombatRunTest, AfterTwoWinsTheMatchIsPlayedFreely) {
    // Written after the constructor's reset, which would otherwise discard it, and before the
    // scene opens.
    Database::Instance().SetData(ArenaController::TotalWinsKey, 2, true);
    Open();
    ASSERT_TRUE(StepUntil([] { return IsPlayersTurnSettled() && IsReadyShown(); }, 600))
        << "ready shows as soon as the turn's banners are gone";
    for (const std::string& id : Offer())
        EXPECT_FALSE(id.empty());
    EXPECT_FALSE(Tutorial()->IsWaitingForGear());
    EXPECT_EQ(Dialog().CurrentDialog(), nullptr);
}

} // namespace
} // namespace tf::app
