/*
 * Drives the app from boot to menu, match, result screen and back, against a save that outlives a
 * restart. The fixture pins the win rewards and arena thresholds, registers the scenes and runs
 * the boot, answering the consent panel if it shows. The tests then act as a player would: they
 * step frames, tap buttons at their on-screen centres and read labels back. Order matters
 * throughout, since a tap lands on whatever the frames stepped so far have brought up.
 */
#include "app/BootSceneBuilder.h"
#include "app/CombatSceneBuilder.h"
#include "app/IntroSceneBuilder.h"
#include "app/MenuSceneBuilder.h"
#include "app/ResultScreens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/BootLoader.h"
#include "framework/save/PlayerData.h"
#include "framework/save/SaveFixture.h"
#include "framework/services/InternetConnectivityCheck.h"
#include "framework/ui/GDPRPanel.h"
#include "framework/ui/WalletHUD.h"
#include "game/arena/ArenaController.h"
#include "game/config/GameConfig.h"
#include "game/config/GameData.h"
#include "game/leagues/LeaderboardContainer.h"
#include "game/leagues/LeaderboardController.h"
#include "game/leagues/MatchStartScreen.h"
#include "game/match/CombatMatchController.h"
#include "game/overlays/MatchOverlays.h"
#include "game/results/VictoryScreen.h"

#include <string>

namespace tf {
namespace {

// The scenes around the match as the game registers them, with a stand-in for the match: a scene with
// the match overlays only, whose match the test ends. Input is scripted taps in view pixels.
class SceneLoopTest : public SaveFixture {
protected:
    // The resource path is assigned before the base SetUp, and StartGame follows it because it
    // works on the engine.
    void SetUp() override {
        resources = TICKFORGE_TEST_RESOURCES;
        SaveFixture::SetUp();
        StartGame();
    }
    // Shared by the first start and by restarts, so both run with the same settings. The expected
    // texts follow from these numbers: the first threshold gives "0 / 3", a win pays 100 and adds
    // 2 league points.
    void StartGame() {
        GameData::Register();
        GameConfig& config = GameConfig::Get();
        config.SCWin = 100;
        config.LeagueScoreOnWin = 2;
        config.ArenaThresholds = {3, 5};
        InternetConnectivityCheck::Configured().Address.clear(); // no network in a test
        app::RegisterBootScene(engine->scenes);
        app::RegisterMenuScene(*engine);
        app::RegisterIntroScene(engine->scenes);
        // No combat objects are made here, so nothing in this scene plays out a match and the test
        // has to declare the winner itself.
        engine->scenes.Register(app::kCombatScene, [] {
            engine::GameObject::Create("MatchOverlays")->AddComponent<MatchOverlays>();
        });
        app::ResultScreens::Install(*engine);
        engine->scenes.LoadScene(app::kBootScene);
        engine->Step(6);
        // A first start asks for the player's consent before anything else.
        GDPRPanel* consent = GDPRPanel::Instance();
        // Stays false after a restart with the consent already saved; the function then returns
        // early, as there is no panel to answer and the boot has gone on by itself.
        askedConsent = consent && consent->IsShowing();
        if (!askedConsent) return;
        EXPECT_EQ(Scene(), app::kBootScene) << "nothing opens before the answer";
        Press(*consent->AcceptButton);
        engine->Step(6);
    }
    void RestartGame() {
        Restart();
        StartGame();
    }
    // Frames are counted at 60 a second. Adding 0.5 before the cast rounds to the nearest frame,
    // so 0.6 s gives 36 even if the float product falls a hair short.
    void Seconds(float s) { engine->Step(static_cast<int>(s * 60 + 0.5f)); }
    // Steps until the scene named is the active one, for at most the seconds given.
    bool SecondsUntilScene(const char* scene, float most) {
        for (int frame = 0; frame < static_cast<int>(most * 60) && Scene() != scene; ++frame)
            engine->Step();
        return Scene() == scene;
    }
    // Press and release go into separate frames, so the input is seen down and then up. A tap
    // therefore costs two frames of game time.
    void Tap(engine::Vec2 at) {
        engine->input.QueuePress(at);
        engine->Step();
        engine->input.QueueRelease(at);
        engine->Step();
    }
    void Press(const engine::Component& button) {
        Tap(button.GetComponent<engine::RectTransform>()->WorldRect().Center());
    }
    // A failed ASSERT returns from this helper alone; the calling test goes on after it.
    void Press(const char* objectName) {
        engine::GameObject* object = engine->world.Find(objectName);
        ASSERT_NE(object, nullptr) << objectName;
        Press(*object->GetComponent<engine::Button>());
    }
    // A missing object or one without text yields "(none)", so a comparison fails with a readable
    // value instead of dereferencing null.
    std::string Label(const char* objectName) {
        engine::GameObject* object = engine->world.Find(objectName);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(none)";
    }
    std::string Scene() const { return engine->scenes.ActiveSceneName(); }

    bool askedConsent = false;
};

TEST_F(SceneLoopTest, FirstStartIntroMenuMatchResultAndBackToTheMenu) {
    EXPECT_TRUE(askedConsent);
    ASSERT_EQ(Scene(), app::kIntroScene);
    // A slide takes two taps, and the 0.6 s wait lets it come up first. The count comes from the
    // slide keys, so adding a slide needs no change here.
    for (size_t slide = 0; slide < app::IntroSlideKeys().size(); ++slide) {
        Seconds(0.6f);
        Tap({270, 480}); // the whole text
        Tap({270, 480}); // the next slide, or the end
    }
    Seconds(1.4f);
    ASSERT_EQ(Scene(), app::kMenuScene);
    EXPECT_EQ(Label("IndexLabel"), "Arena 1");
    EXPECT_EQ(Label("ProgressLabel"), "0 / 3");
    EXPECT_EQ(Label("ScoreText"), "0");
    EXPECT_EQ(WalletHUD::Instance()->SCText->text, "0");

    Seconds(0.5f);
    Press("BattleButton");
    ASSERT_TRUE(MatchStartScreen::Instance()->IsOpen());
    EXPECT_TRUE(MatchStartScreen::Instance()->FindOpponentContainer->ActiveSelf()) << "searching";
    // The search is checked right after the tap and the find 3.1 s later, so the opponent has to
    // turn up between the two.
    Seconds(3.1f);
    EXPECT_TRUE(MatchStartScreen::Instance()->OpponentFoundContainer->ActiveSelf());
    std::string opponent = MatchStartScreen::Instance()->EnemyNameText->text;
    EXPECT_FALSE(opponent.empty());
    EXPECT_NE(opponent, "YOU");
    ASSERT_TRUE(SecondsUntilScene(app::kCombatScene, 7.5f)) << "four seconds after the find, and the fade";
    EXPECT_EQ(PlayerData::GetLastPlayedScene(), app::kCombatScene);

    // The match ends with a player win: the arena progress counts it, then the overlays open the screen.
    auto& match = CombatMatchController::Instance();
    // No rounds are played, so the score is set by hand to a full set of wins. It must be in place
    // before the event is raised and before the overlays show the result.
    match.WinRounds = {{User::Player, GameConfig::Get().Rounds}};
    match.onMatchEnd.Raise(User::Player);
    MatchOverlays::Instance()->DisplayMatchOver();
    Seconds(0.6f);
    ASSERT_TRUE(VictoryScreen::Instance()->IsOpen());
    Press(*VictoryScreen::Instance()->ContinueButton);
    Seconds(1.6f);
    LeaderboardContainer* table = LeaderboardContainer::Instance();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->IsOpen()) << "the league table, once the rewards are paid";
    EXPECT_TRUE(table->IsAnimating());
    ASSERT_TRUE(SecondsUntilScene(app::kMenuScene, 9.0f));
    Seconds(0.5f);
    const LeaderboardData& league = LeaderboardController::Instance().CurrentLeaderboard();
    // One win at LeagueScoreOnWin = 2, starting from 0.
    EXPECT_EQ(league.GetPlayerScore(), 2);
    EXPECT_LT(league.PlayerPlacement, 99) << "up from the bottom of the table";
    EXPECT_EQ(Label("ProgressLabel"), "1 / 3");
    EXPECT_EQ(Label("ScoreText"), "2");
    EXPECT_EQ(WalletHUD::Instance()->SCText->text, "100");

    // From here on the values must come from the save, as the game is started anew on the same
    // data.
    RestartGame();
    EXPECT_FALSE(askedConsent) << "the consent is kept";
    EXPECT_EQ(Scene(), app::kMenuScene) << "the last played scene, saved by the menu";
    EXPECT_EQ(Label("ScoreText"), "2");
    EXPECT_EQ(WalletHUD::Instance()->SCText->text, "100");

    Seconds(0.5f);
    Press("LeaguePill");
    Seconds(0.6f);
    LeaderboardContainer* menuTable = LeaderboardContainer::Instance();
    ASSERT_TRUE(menuTable->IsOpen()) << "the league pill opens the table";
    ASSERT_NE(menuTable->PlayerCard(), nullptr);
    EXPECT_EQ(menuTable->PlayerCard()->ScoreText->text, "2");
    Press(*menuTable->CloseButton);
    EXPECT_FALSE(menuTable->IsOpen());
}

// SetUp has already accepted the consent but stops short of the menu, so no last scene has been
// stored by it. With the intro flag set, the next start has to pick the menu by itself.
TEST_F(SceneLoopTest, AStartWithTheIntroSeenAndNoLastSceneOpensTheMenu) {
    Db().SetData(BootLoader::IntroStoryLoadedKey, true, true);
    // The flag has to be written out before the restart, or the new start would not find it.
    ASSERT_TRUE(Db().ForceWriteSave());
    RestartGame();
    EXPECT_EQ(Scene(), app::kMenuScene);
}

} // namespace
} // namespace tf
