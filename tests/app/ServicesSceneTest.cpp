/*
 * Drives the menu, combat and boot scenes headlessly and checks how adverts, purchases, the debug
 * console and consent behave in them. The fixture writes the server's address and the save data
 * first and loads the menu last, because the services start with the scene. Its tests let game
 * time pass, tap buttons through the input queue and read the outcome from the SDK singletons. The
 * secrets test builds a game of its own and searches the captured log and the mediation debugger
 * instead.
 */
#include "app/BootSceneBuilder.h"
#include "app/CombatSceneBuilder.h"
#include "app/MenuSceneBuilder.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/DebugConsole.h"
#include "engine/sdk/Store.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/AdNetworkManager.h"
#include "framework/ads/AdsUtils.h"
#include "framework/ads/BannerController.h"
#include "framework/save/Database.h"
#include "framework/services/InternetConnectivityCheck.h"
#include "framework/ui/GDPRPanel.h"
#include "game/arena/ArenaController.h"
#include "support/LocalHttpServer.h"
#include "tests/app/AppTestRuns.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tf::app {
namespace {

// The menu as the game builds it, for a player who consented long ago and has played more than the
// banner's first minutes; online through a local server.
class ServicesSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        InternetConnectivityCheck::Configured().Address = server.Address();
        engine::AdMediation::Current().SetHasUserConsent(true);
        Database::Instance().SetData(BannerController::BannerFirstTimeKey, 1000.0f, true);
        // A returning player: no walk-through dialog, which hides the banner while it shows.
        Database::Instance().SetData(ArenaController::TotalWinsKey, 2, true);
        game.engine->scenes.LoadScene(kMenuScene);
        // Ends as soon as the checker exists. All 200 passes together sleep for at least 60 ms, so
        // a slow start still gets real time as well as frames.
        for (int frame = 0; frame < 200 && !Checker(); ++frame)
            Step(1);
        ASSERT_NE(Checker(), nullptr) << "the services started with the scene";
    }
    static InternetConnectivityCheck* Checker() { return InternetConnectivityCheck::Instance(); }
    // Frames, with a little real time for the network between them.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            game.engine->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    // Counts 60 frames to the second and drops any fraction of a frame: 1.5 gives 90 frames, which
    // take at least 27 ms of real time.
    void Seconds(float s) { Step(static_cast<int>(s * 60)); }
    void Tap(const engine::Component& button) {
        // Read once, before the press, so that the release lands on the same point even if the
        // button moves in the frame between them.
        auto at = button.GetComponent<engine::RectTransform>()->WorldRect().Center();
        game.engine->input.QueuePress(at);
        Step(1);
        game.engine->input.QueueRelease(at);
        Step(1);
    }
    // Returns void because gtest's ASSERT macros need that; a failed one leaves this helper, not
    // the test that called it.
    void OpenConsole() {
        game.engine->input.QueueDebugConsole();
        Step(1);
        ASSERT_TRUE(engine::DebugConsole::Current().IsOpen());
    }
    void Choose(const std::string& option) {
        OpenConsole();
        engine::Button* button = engine::DebugConsole::Current().OptionButton(option);
        ASSERT_NE(button, nullptr) << option;
        Tap(*button);
    }
    engine::RectTransform& NavBar() { return *engine::RectTransform::Of(*game.engine->world.Find("NavBar")); }

    // Declared before the game, so it is built first and destroyed last: the address handed to the
    // connectivity check stays served while the game lives.
    tf::testing::LocalHttpServer server;
    testing::HeadlessGame game;
};

TEST_F(ServicesSceneTest, TheBannerComesUpUnderTheMenuAndLiftsTheNavigationBar) {
    float resting = NavBar().AnchoredPosition().y;
    EXPECT_FALSE(engine::AdMediation::Current().IsBannerShowing()) << "not in the run's first minute";
    Seconds(62);
    ASSERT_TRUE(engine::AdMediation::Current().IsBannerShowing());
    engine::GameObject* strip = game.engine->world.Find("Banner");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->ActiveInHierarchy());
    float lift = NavBar().AnchoredPosition().y - resting;
    EXPECT_GT(lift, 0);
    EXPECT_NEAR(lift, engine::RectTransform::Of(*strip)->Size().y, 1e-3) << "exactly the strip's height";
}

TEST_F(ServicesSceneTest, TheConsoleBuysNoAdsThroughTheStoresDialogAndTheBannerGoes) {
    Seconds(62);
    ASSERT_TRUE(engine::AdMediation::Current().IsBannerShowing());
    Choose("BuyBasicNoAds");
    engine::Store& store = engine::Store::Current();
    ASSERT_TRUE(store.IsDialogShowing());
    // No frame is stepped after this tap, so the purchase, the dialog's closing and the banner's
    // removal must all be done within the tap's own two frames.
    Tap(*store.BuyButton());
    EXPECT_FALSE(store.IsDialogShowing());
    EXPECT_TRUE(AdsUtils::IsBasicNoAdsActive());
    EXPECT_FALSE(engine::AdMediation::Current().IsBannerShowing());
    EXPECT_EQ(AdsUtils::GetRVSkipCount(), 3);
}

TEST_F(ServicesSceneTest, TheConsoleShowsAnAdvertCardThatItsCloseButtonEnds) {
    Seconds(1.5f); // the adverts have loaded
    Choose("ShowInterstitial");
    Seconds(1.5f); // under the ad cover
    auto& sdk = engine::AdMediation::Current();
    ASSERT_TRUE(sdk.IsAdvertShowing());
    Tap(*sdk.AdvertCloseButton());
    EXPECT_FALSE(sdk.IsAdvertShowing());
}

TEST_F(ServicesSceneTest, TheConsoleReachesTheCombatSceneAndOpensThereToo) {
    Choose(kCombatScene);
    Seconds(1);
    EXPECT_EQ(game.engine->scenes.ActiveSceneName(), kCombatScene);
    OpenConsole();
    // The console is opened a second time because the first opening belonged to the menu; the
    // option is only looked up here, not chosen.
    EXPECT_NE(engine::DebugConsole::Current().OptionButton(kMenuScene), nullptr);
}

} // namespace
} // namespace tf::app

namespace tf::app {
namespace {

// Every text of the objects under a root, as the player could read them.
std::string TextsUnder(engine::GameObject& root) {
    // Each text ends in a newline, so the end of one and the start of the next cannot run together
    // into a match that no single text holds.
    std::string all;
    for (auto* text : root.GetComponentsInChildren<engine::Text>(true))
        all += text->text + "\n";
    return all;
}

TEST(ServicesSecretsTest, TheSdkKeyAndTheAdUnitsAreNeitherLoggedNorShown) {
    testing::HeadlessGame game;
    const AdNetworkSettings& settings = AdNetworkManager::Instance().Settings;
    ASSERT_EQ(settings.AdSdkKey.size(), 86u) << "the shipped key is configured";
    InternetConnectivityCheck::Configured().Address.clear();
    engine::Log::ClearCaptured();
    game.engine->scenes.LoadScene(kBootScene);
    game.engine->Step(5);
    GDPRPanel* consent = GDPRPanel::Instance();
    ASSERT_TRUE(consent && consent->IsShowing());
    consent->AcceptButton->onClick.Raise();
    game.engine->Step(600); // the intro and its services
    engine::AdMediation::Current().ShowMediationDebugger();
    game.engine->Step(2);
    engine::GameObject* debugger = game.engine->world.Find("MediationDebugger");
    ASSERT_NE(debugger, nullptr);
    std::string shown = TextsUnder(*debugger);
    EXPECT_NE(shown.find("SDK key: set"), std::string::npos);
    // The search also fails for an ad unit left unconfigured: an empty string is found at position
    // 0 of any text, which is not npos.
    for (const std::string& secret : {settings.AdSdkKey, settings.AndroidAdBannerId,
                                      settings.AndroidAdInterstitialId, settings.AndroidAdRewardedVideoId}) {
        for (const auto& entry : engine::Log::Captured())
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
        EXPECT_EQ(shown.find(secret), std::string::npos);
    }
    // These two checks keep the searches above from passing on nothing: they fail if the SDK never
    // started or if the log capture stayed empty.
    EXPECT_TRUE(engine::AdMediation::Current().IsInitialised()) << "the key reached the SDK all the same";
    EXPECT_TRUE(engine::Log::WasLogged("[IAP] Initialized successfully.")) << "the run's log was read";
}

} // namespace
} // namespace tf::app
