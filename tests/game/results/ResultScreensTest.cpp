/*
 * Opens the victory and defeat screens and checks the rewards they list, the stars they light, the
 * unit a win unlocks and what Continue pays. One fixture builds both screens on a canvas with
 * known rewards, and its tests set match results directly instead of playing them. Continue
 * follows a timed path: input goes off, the payment comes after a delay, then the menu loads
 * behind a cover. A second fixture starts from the match overlays alone and checks that the
 * screens are added to the combat scene and picked by the winner.
 */
#include "app/ResultScreens.h"
#include "app/CombatSceneBuilder.h"
#include "app/GameServices.h"
#include "engine/sdk/Haptics.h"
#include "engine/ui/Image.h"
#include "framework/boot/Main.h"
#include "framework/core/PrefabConfig.h"
#include "framework/core/ScriptableInstance.h"
#include "framework/data/DataLoader.h"
#include "framework/save/PlayerData.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/PanelTestScene.h"
#include "framework/visuals/IconController.h"
#include "framework/visuals/Icons.h"
#include "game/arena/ArenaController.h"
#include "game/art/Art.h"
#include "game/config/GameConfig.h"
#include "game/config/GameData.h"
#include "game/leagues/LeaderboardController.h"
#include "game/match/CombatMatchController.h"
#include "game/overlays/MatchOverlays.h"
#include "game/results/DefeatScreen.h"
#include "game/results/VictoryScreen.h"

#include <string>
#include <vector>

namespace tf {
namespace {

using app::ResultScreens;

// Both result screens as the combat scene has them, with the wallet display and the loading screen,
// a configuration of known rewards and a menu scene to go back to.
class ResultScreensTest : public testing::PanelTestScene {
protected:
    // The rewards and templates are set before the screens are built, and the step at the end
    // gives the new objects a frame before a test opens one. Tests that reset the singletons lose
    // these settings and must set what they need again.
    void SetUp() override {
        GameData::Register();
        GameConfig& config = GameConfig::Get();
        // Large enough to be shortened on screen: the entry reads +1.23K, while the component
        // still holds the exact 1234.
        config.SCWin = 1234;
        config.SCLose = 50;
        config.LeagueScoreOnWin = 2;
        config.LeagueScoreOnLose = 1;
        config.ArenaThresholds = {3, 5};
        // An empty scene under the menu's name gives Continue something to load, and its index is
        // what the load event is compared with.
        engine.scenes.Register(ResultScreen<VictoryScreen>::MenuScene, [] {});
        ResultScreens::RegisterTemplates(engine.templates);
        events->GetGameObject().DontDestroyOnLoad(); // to read the input switch after the menu loads
        PanelLayouts::BuildLoadingScreen();
        wallet = PanelLayouts::BuildWalletHUD(*canvas);
        victory = ResultScreens::BuildVictoryScreen(*canvas);
        defeat = ResultScreens::BuildDefeatScreen(*canvas);
        engine.Step();
    }

    // Units whose unlock points are (arena, battle), in this sheet order.
    struct Unlock {
        const char* id;
        int arena;
        int battle;
    };
    // Replaces the whole unit table and keeps the order of the list, which decides between units
    // with the same unlock point. An empty list leaves nothing to unlock, so a victory shows just
    // its two standard entries.
    static void UseUnits(const std::vector<Unlock>& units) {
        auto& table = GameData::Get().UnitData;
        table = {};
        for (const Unlock& u : units) {
            UnitData unit;
            unit.Id = u.id;
            unit.UnlockArenaIndex = u.arena;
            unit.UnlockBattleIndex = u.battle;
            table.TryAdd(u.id, unit);
        }
    }
    // The arena progress counts `wins` won matches, as the end of each match does.
    static void WinMatches(int wins) {
        for (int i = 0; i < wins; ++i)
            ArenaController::Instance().MarkBattleWon();
    }
    // Writes the round wins straight into the match, so a score such as 2-2 can be shown without
    // playing it.
    static void SetRounds(int player, int opponent) {
        auto& match = CombatMatchController::Instance();
        match.WinRounds[User::Player] = player;
        match.WinRounds[User::Opponent] = opponent;
    }
    // The texts of the reward entries, in order.
    static std::vector<std::string> Entries(const engine::GameObject& parent) {
        // Adds one string for each text found under a child, so an entry with two texts would add
        // two and change the expected list.
        std::vector<std::string> texts;
        for (engine::Transform* child : parent.GetTransform().Children())
            for (auto* text : child->GetGameObject().GetComponentsInChildren<engine::Text>(true))
                texts.push_back(text->text);
        return texts;
    }
    static int PlayerScore() {
        return LeaderboardController::Instance().CurrentLeaderboard().GetPlayerScore();
    }
    // Counts a star by its own switch, whether or not its parents are shown, so the count does not
    // depend on the screen being open. The references must be set, since they are used without a
    // check.
    static int Lit(const std::vector<engine::Ref<engine::GameObject>>& stars) {
        int lit = 0;
        for (const auto& star : stars)
            lit += star->ActiveSelf() ? 1 : 0;
        return lit;
    }

    WalletHUD* wallet = nullptr;
    VictoryScreen* victory = nullptr;
    DefeatScreen* defeat = nullptr;
};

TEST_F(ResultScreensTest, ShowTheRewardsOfTheMatchAndTheWalletOnlyThen) {
    UseUnits({});
    EXPECT_FALSE(wallet->GetGameObject().ActiveSelf()) << "hidden in the combat scene";
    victory->Display();
    EXPECT_TRUE(wallet->GetGameObject().ActiveSelf());
    EXPECT_TRUE(victory->VictoryDetails->ActiveSelf());
    EXPECT_EQ(Entries(*victory->RewardParent), (std::vector<std::string>{"+1.23K", "+2"}));
    EXPECT_EQ(victory->SCRewardComponentInstance->Amount(), 1234);
    EXPECT_EQ(victory->TrophyRewardComponentInstance->Amount(), 2);

    defeat->Display();
    // The configured loss of 1 is a positive number; the screen turns it into -1 for both the text
    // and the amount.
    EXPECT_EQ(Entries(*defeat->RewardParent), (std::vector<std::string>{"+50", "-1"}));
    EXPECT_EQ(defeat->TrophyRewardComponentInstance->Amount(), -1);
}

TEST_F(ResultScreensTest, StarsShowTheRoundsEachSideWon) {
    struct Case {
        int player, opponent;
    };
    // The screens are reused, so the order matters: going from 3-1 to 0-3 requires three player
    // stars to go out again, not just new ones to light.
    for (Case c : {Case{3, 1}, Case{0, 3}, Case{2, 2}}) {
        SetRounds(c.player, c.opponent);
        // The casts give the two screen types a common pointer type, which the list in the loop
        // needs. Closing both makes the next Display start from a closed screen.
        for (auto* screen :
             {static_cast<IGamePanelController*>(victory), static_cast<IGamePanelController*>(defeat)})
            screen->Close();
        victory->Display();
        defeat->Display();
        EXPECT_EQ(Lit(victory->PlayerActiveStars), c.player) << c.player << "-" << c.opponent;
        EXPECT_EQ(Lit(victory->OpponentActiveStars), c.opponent) << c.player << "-" << c.opponent;
        EXPECT_EQ(Lit(defeat->PlayerActiveStars), c.player) << c.player << "-" << c.opponent;
        EXPECT_EQ(Lit(defeat->OpponentActiveStars), c.opponent) << c.player << "-" << c.opponent;
    }
}

TEST_F(ResultScreensTest, VictoryShowsTheUnitThisWinUnlocked) {
    struct Case {
        int wins; // matches won so far, this one included
        const char* expect;
    };
    // Two units share the point (0, 1): the first in sheet order is the one shown. A third win opens
    // arena 1 with no wins in it.
    const std::vector<Unlock> units{{"soldier", 0, 0}, {"archer", 0, 1}, {"giant", 0, 1}, {"knight", 1, 0}};
    // One win stands at point (0, 1), which archer and giant share, so archer is shown. Two wins
    // stand at (0, 2), where no unit is listed. The third meets the threshold of 3 and moves on to
    // (1, 0), the knight's point.
    for (Case c : {Case{1, "archer"}, Case{2, nullptr}, Case{3, "knight"}}) {
        // Clears the wins counted for the previous case, which would otherwise add up. The
        // thresholds and units go with them, so they are set again before the wins are marked.
        Singletons::ResetAllForTests();
        GameConfig::Get().ArenaThresholds = {3, 5};
        UseUnits(units);
        WinMatches(c.wins);
        auto* screen = ResultScreens::BuildVictoryScreen(*canvas);
        engine.Step();
        screen->Display();

        const UnitData* unlocked = VictoryScreen::UnlockedUnit();
        size_t entries = screen->RewardParent->GetTransform().Children().size();
        if (!c.expect) {
            EXPECT_EQ(unlocked, nullptr) << c.wins;
            EXPECT_EQ(entries, 2u) << c.wins;
            // The screen belongs to this case and shares the canvas with the others, so it is
            // destroyed on this early way out as well as at the end of the loop.
            engine.world.DestroyImmediate(&screen->GetGameObject());
            continue;
        }
        ASSERT_NE(unlocked, nullptr) << c.wins;
        EXPECT_EQ(unlocked->Id, c.expect);
        ASSERT_EQ(entries, 3u) << c.wins;
        UnitRewardComponent* reward = screen->UnitRewardInstance.Get();
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(&reward->GetTransform(), screen->RewardParent->GetTransform().Children().back())
            << "after the two other entries";
        std::string key = std::string("Unit_") + c.expect + "_description_short";
        EXPECT_EQ(reward->OneLiner->text, DataLoader::Instance().GetLocalized(key));
        // A lookup that just returned its key would satisfy the comparison above; this makes sure
        // a real text was found.
        EXPECT_NE(reward->OneLiner->text, key) << "the shipped sheet has the text";
        EXPECT_EQ(reward->Image->sprite, Art::Get(std::string("unit_") + c.expect + "_player"));
        engine.world.DestroyImmediate(&screen->GetGameObject());
    }
}

TEST_F(ResultScreensTest, DefeatNeverShowsAUnit) {
    // No win is marked here, so the archer's point (0, 0) is the one the progress stands at. The
    // defeat screen must still show two entries.
    UseUnits({{"archer", 0, 0}});
    defeat->Display();
    EXPECT_EQ(defeat->RewardParent->GetTransform().Children().size(), 2u);
}

TEST_F(ResultScreensTest, ContinuePaysOnceThenGoesBackToTheMenu) {
    UseUnits({});
    int loaded = -1;
    engine.scenes.onSceneLoaded.Add([&](int index) { loaded = index; });
    // A starting balance of 10 and a score of 5 show that Continue adds to what is there: 1244 and
    // 7 afterwards, not 1234 and 2.
    PlayerData::EarnSC(10);
    LeaderboardController::Instance().ChangePlayerScore(5);
    victory->Display();
    Seconds(0.6f);
    engine::Ref<engine::Button> button = victory->ContinueButton;
    // The position is taken before the first tap because the button is hidden by it; the second
    // tap lands on the same spot.
    engine::Vec2 at = CentreOf(*button);
    Tap(at);
    Tap(at);
    // Calling the handler directly gets past the hidden button and the disabled input, so the
    // screen itself has to ignore a repeat. The single pulse and the single payment below depend
    // on that.
    victory->OnContinue();
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
    EXPECT_FALSE(events->IsEnabled());
    EXPECT_EQ(engine::Haptics::PulseCount(engine::HapticImpulse::Medium), 1);

    // The two waits enclose the 1.5 s delay: at 1.3 s the wallet is unchanged, and 0.2 s later
    // coins and score have both arrived.
    Seconds(1.3f);
    EXPECT_EQ(PlayerData::scWallet(), 10) << "nothing is paid for 1.5 s";
    Seconds(0.2f);
    EXPECT_EQ(PlayerData::scWallet(), 10 + 1234);
    EXPECT_EQ(PlayerScore(), 5 + 2);
    EXPECT_FALSE(victory->VictoryDetails->ActiveSelf());
    EXPECT_FALSE(events->IsEnabled());

    Seconds(2.0f); // one second, then the cover fades in and holds
    // The load is likewise enclosed, between 2.0 s and 2.3 s after the payment was seen. Input
    // stays off until then and is back on in the menu.
    EXPECT_EQ(loaded, -1);
    Seconds(0.3f);
    EXPECT_EQ(loaded, engine.scenes.IndexOf(ResultScreen<VictoryScreen>::MenuScene));
    EXPECT_TRUE(events->IsEnabled());
    EXPECT_EQ(PlayerData::scWallet(), 10 + 1234) << "paid once";
    EXPECT_EQ(PlayerScore(), 5 + 2);
}

// The coins fly from their entry into the wallet, one light pulse each as it lands.
TEST_F(ResultScreensTest, ContinueSendsFiveCoinsFromTheirEntryIntoTheWallet) {
    app::InstallGameServices(engine); // the icon template and the painted icons
    auto prefabs = std::make_shared<PrefabConfig>();
    // The spawned coins are looked up through this table, so it has to be registered before
    // Continue is pressed.
    prefabs->prefabs = {{IconController::kTemplateId, {IconController::kTemplateId}}};
    engine::GameObject::Create("registry")
        ->AddComponent<ScriptableInstance>(std::vector<std::shared_ptr<ConfigAsset>>{prefabs});
    victory->Display();
    Seconds(0.6f);
    victory->OnContinue();
    engine.Step();
    auto icons = engine.world.FindObjectsOfType<IconController>();
    ASSERT_EQ(icons.size(), 5u);
    // Without this check, a missing picture would make both sides of the comparison below null and
    // let it pass.
    ASSERT_NE(Utils::GetIcon("sc_icon"), nullptr);
    for (IconController* icon : icons) {
        EXPECT_EQ(icon->Icon->sprite, Utils::GetIcon("sc_icon"));
        // The coins sit beside the wallet under the same parent, not inside the reward entry they
        // start from.
        EXPECT_EQ(icon->GetTransform().Parent(), wallet->GetTransform().Parent());
    }
    Seconds(1.8f);
    EXPECT_TRUE(engine.world.FindObjectsOfType<IconController>().empty());
    EXPECT_EQ(engine::Haptics::PulseCount(engine::HapticImpulse::Light), 5)
        << "every coin reached the wallet";
}

TEST_F(ResultScreensTest, DefeatPaysTheConsolationAndTakesLeagueScoreDownToZero) {
    UseUnits({});
    struct Case {
        int scoreBefore, scoreAfter;
    };
    // From 5 the loss of 1 leaves 4; from 0 it would give -1, so the score is held at 0. The 50
    // coins are paid in both cases.
    for (Case c : {Case{5, 4}, Case{0, 0}}) {
        // The wallet is expected to hold exactly 50 in both cases, so the first payment must not
        // carry over into the second.
        Singletons::ResetAllForTests();
        GameConfig::Get().SCLose = 50;
        GameConfig::Get().LeagueScoreOnLose = 1;
        LeaderboardController::Instance().ChangePlayerScore(c.scoreBefore);
        auto* screen = ResultScreens::BuildDefeatScreen(*canvas);
        engine.Step();
        screen->Display();
        screen->OnContinue();
        // Just past the 1.5 s payment delay and well before the menu would load, so the screen can
        // be destroyed and the next case built in the same scene.
        Seconds(1.6f);
        EXPECT_EQ(PlayerData::scWallet(), 50);
        EXPECT_EQ(PlayerScore(), c.scoreAfter) << "from " << c.scoreBefore;
        engine.world.DestroyImmediate(&screen->GetGameObject());
    }
}

// The combat scene's overlays, and the screens the end of the match opens through them.
class CombatSceneResultsTest : public testing::PanelTestScene {
protected:
    // No frame is stepped here, so a test can add the result screens before the overlays run for
    // the first time.
    void SetUp() override {
        GameData::Register();
        ResultScreens::RegisterTemplates(engine.templates);
        engine::World::Batch batch(engine.world);
        overlays = engine::GameObject::Create("MatchOverlays")->AddComponent<MatchOverlays>();
    }
    MatchOverlays* overlays = nullptr;
};

TEST_F(CombatSceneResultsTest, TheMatchWinnerPicksTheScreen) {
    ResultScreens::AddToCombatScene();
    engine.Step();
    // The test never assigns these references: AddToCombatScene must find the overlays and connect
    // both screens. A cast to the wrong type gives null and stops the test at the assertion.
    auto* victory = dynamic_cast<VictoryScreen*>(overlays->VictoryScreen.Get());
    auto* defeat = dynamic_cast<DefeatScreen*>(overlays->DefeatScreen.Get());
    ASSERT_TRUE(victory && defeat);
    for (User winner : {User::Player, User::Opponent}) {
        victory->Close();
        defeat->Close();
        // Replaces the whole table, so the previous winner's rounds are gone and just one side has
        // the wins needed for the match.
        CombatMatchController::Instance().WinRounds = {{winner, GameConfig::Get().Rounds}};
        overlays->DisplayMatchOver();
        engine.Step(2);
        EXPECT_EQ(victory->IsOpen(), winner == User::Player);
        EXPECT_EQ(defeat->IsOpen(), winner == User::Opponent);
    }
}

TEST_F(CombatSceneResultsTest, AddsWhatTheScreensNeedOnce) {
    ResultScreens::AddToCombatScene();
    // The second call must find what the first one added; a duplicate of a screen, wallet, loading
    // screen or Main would raise a count below to 2.
    ResultScreens::AddToCombatScene();
    engine.Step();
    EXPECT_EQ(engine.world.FindObjectsOfType<VictoryScreen>(true).size(), 1u);
    EXPECT_EQ(engine.world.FindObjectsOfType<DefeatScreen>(true).size(), 1u);
    EXPECT_EQ(engine.world.FindObjectsOfType<WalletHUD>(true).size(), 1u);
    EXPECT_EQ(engine.world.FindObjectsOfType<LoadingScreen>(true).size(), 1u);
    auto mains = engine.world.FindObjectsOfType<Main>(true);
    ASSERT_EQ(mains.size(), 1u);
    EXPECT_EQ(mains[0]->LevelId, app::kCombatScene);
    EXPECT_EQ(PlayerData::GetLastPlayedScene(), app::kCombatScene);
}

} // namespace
} // namespace tf
