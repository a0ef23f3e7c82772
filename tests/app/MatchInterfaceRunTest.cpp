/*
 * Plays matches through the game's own start and presses its buttons with queued input, as a
 * player would, instead of calling the panels. Launch owns one running game and brings it to the
 * player's first turn, and the fixture adds the pause panel for the tests on pausing and leaving.
 * The abandoned match test runs several engines over one data folder, so that what one saved is
 * what the next one finds. The last test taps gears on the boards and in the holders and reads the
 * card that names them.
 */
#include "app/BootSceneBuilder.h"
#include "app/CombatSceneBuilder.h"
#include "app/Game.h"
#include "app/MenuSceneBuilder.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/AdMediation.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/BootLoader.h"
#include "framework/localization/LocalizationService.h"
#include "framework/save/Database.h"
#include "framework/save/PlayerData.h"
#include "framework/services/InternetConnectivityCheck.h"
#include "framework/ui/SettingsPanel.h"
#include "framework/ui/YesNoPanel.h"
#include "game/arena/ArenaController.h"
#include "game/config/GameConfig.h"
#include "game/gears/TickingGearController.h"
#include "game/hud/GearInspector.h"
#include "game/hud/PausePanel.h"
#include "game/input/GearHolder.h"
#include "game/input/GearHolderContextUI.h"
#include "game/leagues/LeaderboardController.h"
#include "game/match/CombatMatchController.h"
#include "game/overlays/MatchOverlays.h"
#include "game/results/AbandonedMatch.h"
#include "game/results/DefeatScreen.h"
#include "tests/app/AppTestRuns.h"

#include <gtest/gtest.h>

#include <memory>

namespace tf::app {
namespace {

// The game as a launch starts it, in a data folder that outlives the engine.
struct Launch {
    // The folder is only borrowed and has to outlive this object, which is what lets a second
    // launch open the same data. StartGame runs in the body because it needs both the lock and the
    // finished engine.
    explicit Launch(const engine::ScratchFolder& folder)
        : engine(std::make_unique<engine::HeadlessBackend>(),
                 {.dataDir = folder.path, .resourcesDir = TICKFORGE_TEST_RESOURCES}) {
        started = StartGame(engine, lock);
    }
    // Until the player's first turn, with nothing but the turn banner over the board.
    void ToThePlayersTurn() {
        engine.scenes.LoadScene(kCombatScene);
        // True once the overlay queue exists and has something waiting while no overlay is active.
        // The instance is looked up on each call because it may not be there in the first frames
        // after the load.
        auto held = [] {
            MatchOverlays* overlays = MatchOverlays::Instance();
            return overlays && !overlays->Queue().empty() && !overlays->IsThereOverlayActive(true);
        };
        // Stops at the first frame that meets the condition. The limit of 600 steps is ten seconds
        // at 60 steps a second, so a match that never gets there fails instead of hanging.
        for (int i = 0; i < 600 && !held(); ++i)
            engine.Step();
        ASSERT_TRUE(held()) << "no turn banner after ten seconds";
        ASSERT_EQ(CombatMatchController::Instance().TurnActiveUser, User::Player);
        // The view has come down to the boards.
        auto settled = [] {
            // Compared with a small tolerance, since a zoom that moves in floating point steps
            // need not land exactly on the configured value.
            return std::abs(engine::Camera::Main()->orthographicSize - GameConfig::Get().CameraModeZooms.x) <
                   1e-3f;
        };
        for (int i = 0; i < 600 && !settled(); ++i)
            engine.Step();
        engine.Step(2);
    }
    // Presses the centre of the button's rectangle as it is now, so the button must already be
    // where it will be pressed. Press and release each get a frame of their own, so the interface
    // sees the button go down before it comes up.
    void Tap(engine::Button& button) {
        engine::Vec2 at = button.GetComponent<engine::RectTransform>()->WorldRect().Center();
        engine.input.QueuePress(at);
        engine.Step();
        engine.input.QueueRelease(at);
        engine.Step();
    }
    void Back() {
        engine.input.QueueBack();
        engine.Step();
    }

    // Members are destroyed in reverse order, so the engine is gone before the lock on its data
    // folder is let go.
    std::optional<engine::DataFolderLock> lock; // before the engine, as the game holds it
    engine::Engine engine;
    bool started = false;
};

// A match at the player's first turn, with its pause.
class LeavingAMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.ToThePlayersTurn();
        pause = PausePanel::Instance();
        ASSERT_NE(pause, nullptr);
    }

    // The value is of no use; the call before the comma is what counts. Members are initialised in
    // the order they are declared, so this runs before the folder and the game are made. SetUp
    // would be too late, because the game has started by then. Keep this member first.
    bool fresh = (testing::StartOverAsAFreshProcess(), true);
    engine::ScratchFolder folder;
    // Has to stay below the folder: it is built from it, and it is destroyed before it.
    Launch game{folder};
    PausePanel* pause = nullptr;
};

TEST_F(LeavingAMatchTest, BackPausesTheMatchAndBackAgainResumesIt) {
    ASSERT_TRUE(pause->PauseButton->GetGameObject().ActiveInHierarchy()) << "the button is there to press";

    game.Back();
    EXPECT_TRUE(pause->IsOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 0) << "the game clock stands still";
    // With a time scale of 0 each frame adds exactly nothing, so the two times can be compared for
    // equality even as doubles. The engine itself goes on stepping, which is why the panels still
    // answer while the match stands still.
    double before = engine::Time::GameTime();
    game.engine.Step(30);
    EXPECT_EQ(engine::Time::GameTime(), before);
    EXPECT_FALSE(pause->PauseButton->GetGameObject().ActiveInHierarchy());

    game.Tap(*pause->SettingsButton);
    ASSERT_NE(SettingsPanel::Instance(), nullptr);
    game.engine.Step(40); // the settings fade in
    EXPECT_TRUE(SettingsPanel::Instance()->IsOpen());
    game.Back();
    EXPECT_FALSE(SettingsPanel::Instance()->IsOpen()) << "back closes what is on top first";
    EXPECT_TRUE(pause->IsOpen());
    game.Back();
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // The frame that handled the back press may have taken its time before the scale went back to
    // 1. One more frame is sure to run at full speed.
    game.engine.Step();
    EXPECT_GT(engine::Time::GameTime(), before);

    game.engine.Step(2);
    game.Tap(*pause->PauseButton);
    EXPECT_TRUE(pause->IsOpen()) << "the button does what back does";
}

// Goes through the question twice. The first answer is no and must leave the match as it was,
// still paused; the second is yes and must end it as the opponent's win, with the clock running
// again.
TEST_F(LeavingAMatchTest, LeavingAfterTheQuestionIsADefeat) {
    game.Back();
    game.engine.Step(40);
    game.Tap(*pause->LeaveButton);
    YesNoPanel* question = YesNoPanel::Instance();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->IsOpen());
    EXPECT_EQ(question->Description->text, "Leaving counts as a defeat.");
    EXPECT_FALSE(CombatMatchController::Instance().IsMatchOver());
    // Taken after the question has opened, so the thirty frames that follow measure the question
    // and not the pause before it.
    double asked = engine::Time::GameTime();
    game.engine.Step(30);
    EXPECT_EQ(engine::Time::GameTime(), asked) << "the match stands still while it asks";
    EXPECT_FALSE(pause->PauseButton->GetGameObject().ActiveInHierarchy());

    game.engine.Step(40);
    game.Tap(*question->NoButton);
    EXPECT_TRUE(pause->IsOpen()) << "no: back to the pause";
    EXPECT_FALSE(CombatMatchController::Instance().IsMatchOver());

    game.engine.Step(40);
    game.Tap(*pause->LeaveButton);
    game.engine.Step(40);
    game.Tap(*question->YesButton);
    auto& match = CombatMatchController::Instance();
    EXPECT_TRUE(match.IsMatchOver());
    EXPECT_EQ(match.GetMatchWinner(), User::Opponent);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(DefeatScreen::Instance() && DefeatScreen::Instance()->IsOpen());
    // The second argument is what a missing key gives. With true there, only a stored false
    // passes, so this proves that the mark was really cleared.
    EXPECT_FALSE(Database::Instance().GetData(AbandonedMatch::Key, true))
        << "an ended match, not an abandoned one";
}

// The same folder is opened by one launch after another: the first is cut off mid-match, a bare
// engine then reads what it left, the next launch settles the loss, and the last shows that it is
// not settled again.
TEST(AbandonedMatchTest, AGameClosedMidMatchOpensTheMenuAndCountsTheMatchLost) {
    testing::StartOverAsAFreshProcess();
    engine::ScratchFolder folder;
    {
        Launch game(folder);
        Database::Instance().SetData(BootLoader::IntroStoryLoadedKey, true, true); // not the first start
        engine::AdMediation::Current().SetHasUserConsent(true);                    // answered then
        InternetConnectivityCheck::Configured().Address.clear();                   // no network in a test
        game.ToThePlayersTurn(); // and the game is killed here
    }
    // What the killed game left: its wallet and score, and the match marked as under way.
    testing::StartOverAsAFreshProcess();
    int64_t coins = 0;
    int score = 0;
    {
        // A bare engine without StartGame, so that looking does not settle the match. The numbers
        // are copied out before it goes, and the mark must still be set here. Its default is
        // false, so true can only come from the save.
        engine::Engine look(std::make_unique<engine::HeadlessBackend>(),
                            {.dataDir = folder.path, .resourcesDir = TICKFORGE_TEST_RESOURCES});
        coins = PlayerData::scWallet();
        score = LeaderboardController::Instance().CurrentLeaderboard().GetPlayerScore();
        ASSERT_TRUE(Database::Instance().GetData(AbandonedMatch::Key, false));
    }
    testing::StartOverAsAFreshProcess();
    Launch game(folder);
    ASSERT_TRUE(game.started);
    InternetConnectivityCheck::Configured().Address.clear(); // no network in a test
    const int64_t paid = GameConfig::Get().SCLose;           // the config goes with the next fresh start
    EXPECT_EQ(PlayerData::scWallet(), coins + paid) << "paid as a defeat as the game starts";
    // The score does not go below zero. If 5 were taken for a loss, a score of 3 would become 0,
    // not -2.
    EXPECT_EQ(LeaderboardController::Instance().CurrentLeaderboard().GetPlayerScore(),
              std::max(0, score - GameConfig::Get().LeagueScoreOnLose));
    EXPECT_FALSE(Database::Instance().GetData(AbandonedMatch::Key, true));
    game.engine.scenes.LoadScene(kBootScene);
    game.engine.Step(10);
    EXPECT_EQ(game.engine.scenes.ActiveSceneName(), kMenuScene);

    testing::StartOverAsAFreshProcess();
    Launch again(folder);
    InternetConnectivityCheck::Configured().Address.clear();
    again.engine.scenes.LoadScene(kBootScene);
    again.engine.Step(10);
    EXPECT_EQ(PlayerData::scWallet(), coins + paid) << "settled once";
}

// Turns a place in the world into the point to press there. The depth is dropped, as a press has
// only two coordinates.
engine::Vec2 ScreenOf(engine::Vec3 world) {
    engine::Vec3 at = engine::Camera::Main()->WorldToScreenPoint(world);
    return {at.x, at.y};
}

TEST(GearInspectTest, ATapOnAnyGearNamesItAndADragDoesNot) {
    testing::StartOverAsAFreshProcess();
    engine::ScratchFolder folder;
    Launch game(folder);
    // Past the tutorial, which would offer a single gear.
    Database::Instance().SetData(ArenaController::TotalWinsKey, 2, true);
    game.ToThePlayersTurn();
    GearInspector* inspector = GearInspector::Instance();
    ASSERT_NE(inspector, nullptr);
    EXPECT_FALSE(inspector->IsShown());

    // Launch::Tap needs a button with a rectangle; gears stand in the world, so this takes a
    // screen point instead.
    auto tap = [&](engine::Vec2 at) {
        game.engine.input.QueuePress(at);
        game.engine.Step();
        game.engine.input.QueueRelease(at);
        game.engine.Step();
    };
    // The points are kept because they are used again after the language changes and for the drag.
    // They hold as long as the camera and the gears stay where they are.
    std::vector<engine::Vec2> tickers;
    for (auto* gear : game.engine.world.FindObjectsOfType<TickingGearController>())
        tickers.push_back(ScreenOf(gear->GetTransform().Position()));
    ASSERT_EQ(tickers.size(), 2u) << "one on each board";
    for (engine::Vec2 at : tickers) {
        tap(at);
        ASSERT_TRUE(inspector->IsShown());
        EXPECT_EQ(inspector->Title->text, "Ticking gear");
        EXPECT_NE(inspector->Description->text.find("0.4 s"), std::string::npos);
    }

    // Each holder's offer, named with its level when it has one.
    for (auto* holder : game.engine.world.FindObjectsOfType<GearHolderContextUI>()) {
        GearController* offer = holder->GearHolder ? holder->GearHolder->Gear() : nullptr;
        ASSERT_NE(offer, nullptr);
        tap(ScreenOf(holder->GetTransform().Position()));
        ASSERT_TRUE(inspector->IsShown());
        // The id decides which title to expect. One that begins with "spawner_gear_" is shown with
        // its level, as in " gear  -  Level 1"; any other offer here has to be a multiplier, with
        // "Multiplier +" in its title.
        bool spawner = holder->GearHolder->Id().starts_with("spawner_gear_");
        EXPECT_NE(inspector->Title->text.find(spawner ? " gear  -  Level 1" : "Multiplier +"),
                  std::string::npos)
            << holder->GearHolder->Id() << ": " << inspector->Title->text;
    }

    LocalizationService::SetCurrentLanguage("fr");
    // The gear is tapped again after the switch, so the title checked is one written in the new
    // language.
    tap(tickers[1]);
    EXPECT_EQ(inspector->Title->text, "Engrenage moteur");
    LocalizationService::SetCurrentLanguage("en");

    game.engine.input.QueuePress(tickers[0]);
    game.engine.Step();
    EXPECT_FALSE(inspector->IsShown()) << "the next press puts the card away";
    // Moves 60 units away before the release, far enough to count as a drag. The press has already
    // hidden the card, so the last check shows that the release did not bring it back.
    game.engine.input.QueueMove(tickers[0] + engine::Vec2{0, 60});
    game.engine.Step();
    game.engine.input.QueueRelease(tickers[0] + engine::Vec2{0, 60});
    game.engine.Step();
    EXPECT_FALSE(inspector->IsShown()) << "a drag is no tap";
}

} // namespace
} // namespace tf::app
