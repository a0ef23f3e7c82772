/*
 * Checks when the banner appears and what takes it away: play time, open panels and dialogs, a
 * no-ads purchase and a missing connection. Most tests save a first-time count beyond the new
 * player's wait, start the services, create the controller and step until the banner shows. Only
 * then do they change the scene, so that a hidden banner is the effect of that change. The saved
 * count has to be in place before the start.
 */
#include "framework/ads/BannerController.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/Store.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/AdsUtils.h"
#include "framework/ads/BannerVerticalOffset.h"
#include "framework/dialog/DialogLayouts.h"
#include "framework/iap/IAPManager.h"
#include "framework/save/Database.h"
#include "framework/services/ServicesTestScene.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/SettingsPanel.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class BannerControllerTest : public testing::ServicesTestScene {
protected:
    BannerController& Controller() {
        // Each call makes a new object, which lets the no-ads test use a second call as the next
        // scene.
        return *engine::GameObject::Create("BannerController")->AddComponent<BannerController>();
    }
    static bool Showing() { return engine::AdMediation::Current().IsBannerShowing(); }
    // The first second the banner shows, counted from now, or -1.
    float SecondsUntilShown(float most) {
        // Looks before it steps, so a banner already showing gives 0. Seconds are counted as 60
        // frames: shown at frame 3540, the result is 59. Without a banner all the frames are run,
        // 5400 for 90 seconds.
        for (int frame = 0; frame < static_cast<int>(most * 60); ++frame) {
            if (Showing()) return static_cast<float>(frame) / 60;
            engine.Step();
        }
        return -1;
    }
};

TEST_F(BannerControllerTest, ANewPlayerSeesNoBannerInTheFirstFiveMinutesOfPlay) {
    StartOnline();
    Controller();
    // The limit of 320 leaves 20 seconds of room past the expected 300, so a late banner is
    // reported with its time and not as -1.
    float shown = SecondsUntilShown(320);
    EXPECT_NEAR(shown, 300, 1.5) << "FirstBannerSeconds of counted play";
    EXPECT_GE(Database::Instance().GetData(BannerController::BannerFirstTimeKey, 0.0f), 300);
}

TEST_F(BannerControllerTest, ALaterRunShowsItAfterTheRunsFirstMinute) {
    // 400 is past the 300 seconds asked of a new player, so only the wait at the start of the run
    // is left.
    Database::Instance().SetData(BannerController::BannerFirstTimeKey, 400.0f, true);
    StartOnline();
    Controller();
    EXPECT_NEAR(SecondsUntilShown(90), 59, 1.5) << "TimerBannerSessionAdFree, counted from the run's start";
}

TEST_F(BannerControllerTest, APanelThatHidesTheBannerHidesItWhileOpen) {
    Database::Instance().SetData(BannerController::BannerFirstTimeKey, 400.0f, true);
    StartOnline();
    Controller();
    SettingsPanel* settings = PanelLayouts::BuildSettingsPanel(*canvas);
    // Also brings the test to the frame where the banner shows; the -1 of a banner that did not
    // come stops the test here.
    ASSERT_GE(SecondsUntilShown(90), 0);
    settings->Display();
    engine.Step();
    EXPECT_FALSE(Showing());
    settings->Close();
    engine.Step();
    EXPECT_TRUE(Showing());
}

TEST_F(BannerControllerTest, ADialogHidesTheBannerWhileItShows) {
    Database::Instance().SetData(BannerController::BannerFirstTimeKey, 400.0f, true);
    StartOnline();
    Controller();
    DialogPanelController* dialog = DialogLayouts::BuildDialogPanel(*canvas);
    auto dialogs = std::make_shared<DialogDataManager>();
    dialogs->DialogDatas = {
        {"hello", false, false, {{"dialog_soldier_cog_title", "dialog_soldier_cog_page_1"}}}};
    dialog->DialogDataManager = dialogs;
    ASSERT_GE(SecondsUntilShown(90), 0);
    dialog->PlayDialog("hello");
    engine.Step();
    EXPECT_FALSE(Showing());
    dialog->Close(false);
    // A dialog is given a second to go away, where the settings panel above needs a single frame.
    Seconds(1);
    EXPECT_TRUE(Showing());
}

TEST_F(BannerControllerTest, BuyingNoAdsHidesTheBannerAtOnceAndTheNextSceneDestroysIt) {
    Database::Instance().SetData(BannerController::BannerFirstTimeKey, 400.0f, true);
    StartOnline();
    BannerController& first = Controller();
    ASSERT_GE(SecondsUntilShown(90), 0);
    // The result function is passed along so that the finished purchase reaches AdsUtils.
    IAPManager::Instance().Purchase(AdsUtils::BasicNoAdsId, AdsUtils::BasicNoAdsPurchaseResult);
    engine::Store::Current().BuyButton()->onClick.Raise();
    engine.Step();
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(first.BannerHide);

    engine::Destroy(&first.GetGameObject());
    // The step lets the first controller go before the second one is created.
    engine.Step();
    Controller();
    Seconds(1);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(engine.world.Find("BannerCanvas"), nullptr) << "destroyed, strip and all";
}

TEST_F(BannerControllerTest, AnElementAtTheBottomRisesWithTheBannerAndComesBackExactly) {
    Database::Instance().SetData(BannerController::BannerFirstTimeKey, 400.0f, true);
    StartOnline();
    Controller();
    auto* bar = UIBuilder::Element("Bar", canvas->GetTransform(), {0.5f, 0}, {1080, 200}, {0, 0});
    bar->GetGameObject().AddComponent<BannerVerticalOffset>();
    // Taken before the banner shows, as the place the bar must come back to.
    engine::Vec2 start = bar->AnchoredPosition();
    SettingsPanel* settings = PanelLayouts::BuildSettingsPanel(*canvas);
    ASSERT_GE(SecondsUntilShown(90), 0);
    // One more frame, so that the bar can follow the banner that has just appeared.
    engine.Step();
    float height = BannerVerticalOffset::BannerHeight(*bar);
    // The banner's height is in points and the bar's position in canvas units, hence the division:
    // at a scale of 0.5 a point is two units.
    EXPECT_NEAR(height, engine::AdMediation::BannerHeightPoints / canvas->ScaleFactor(), 1e-3);
    EXPECT_NEAR(bar->AnchoredPosition().y, start.y + height, 1e-3);
    settings->Display();
    engine.Step(2);
    // Compared exactly, unlike the rise above, so no rounding left over from moving up and down is
    // accepted.
    EXPECT_EQ(bar->AnchoredPosition().x, start.x);
    EXPECT_EQ(bar->AnchoredPosition().y, start.y);
}

TEST_F(BannerControllerTest, OfflineTheBannerStaysHidden) {
    Database::Instance().SetData(BannerController::BannerFirstTimeKey, 400.0f, true);
    StartServices(testing::LocalHttpServer::ClosedPortAddress());
    Seconds(1);
    Controller();
    // The whole 90 seconds pass without a banner, although an online run shows it after about 59.
    EXPECT_EQ(SecondsUntilShown(90), -1);
}

} // namespace
} // namespace tf
