/*
 * Checks what decides whether an advert is shown at all: no-ads purchases, the daily skips, the
 * connection and the question put to the player. Requests go through AdsUtils with a complete and
 * a fail callback, and the outcome is read from the two counters, the saved data, the analytics
 * events and the panels in the scene. Some outcomes come within the call itself, others only after
 * the cover or a panel has had its time, so the waits between steps matter.
 */
#include "framework/ads/AdsUtils.h"

#include "engine/core/Clock.h"
#include "engine/sdk/Store.h"
#include "framework/ads/RVConfirmationPanel.h"
#include "framework/iap/IAPManager.h"
#include "framework/save/Database.h"
#include "framework/save/PlayerData.h"
#include "framework/services/ServicesTestScene.h"
#include "framework/ui/PanelLayouts.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tf {
namespace {

using namespace std::chrono;

class AdsUtilsTest : public testing::ServicesTestScene {
protected:
    void SetUp() override {
        // The notice is built before any test starts the services, because an offline start opens
        // it.
        notice = PanelLayouts::BuildConfirmationPanel(*canvas);
        cover = PanelLayouts::BuildLoadingScreen();
    }
    // The clock is shared by the whole process, so a date set by one test would otherwise carry
    // over into the next.
    void TearDown() override { engine::Clock::UseSystem(); }
    void Own(const char* id) {
        IAPManager::Instance().Purchase(id, nullptr);
        // Raises the store button's click directly instead of tapping it. The purchase is complete
        // when the call returns, so no step is needed before the check.
        engine::Store::Current().BuyButton()->onClick.Raise();
        ASSERT_TRUE(IAPManager::Instance().IsNonConsumablePurchased(id));
    }
    // The default of -1 tells a key that was not saved from one saved as 0.
    int Saved(const char* key) { return Database::Instance().GetData(key, -1); }
    std::vector<nlohmann::ordered_json> AdEvents() { return Sent("game_analytics", "ad"); }

    ConfirmationPanel* notice = nullptr;
    LoadingScreen* cover = nullptr;
    int completed = 0, failed = 0;
    AdsUtils::Action complete = [this] { ++completed; };
    AdsUtils::Action fail = [this] { ++failed; };
};

TEST_F(AdsUtilsTest, BasicNoAdsSkipsRewardedVideosUntilTheDaysSkipsAreUsed) {
    StartOnline();
    Own(AdsUtils::BasicNoAdsId);
    std::vector<int> told;
    AdsUtils::onRVSkipSuccessful().Add([&](int left) { told.push_back(left); });
    EXPECT_EQ(Saved(AdsUtils::DailyRVSkipsKey), 3) << "the day's skips, set on entering the game";
    // The values left after each show: the first leaves 2, so completed is 3 - 2 = 1, and the
    // third leaves 0 with completed at 3.
    for (int left : {2, 1, 0}) {
        AdsUtils::ShowRewardedAd("shop", complete, fail, true);
        EXPECT_EQ(completed, 3 - left) << "at once, without an advert";
        EXPECT_EQ(Saved(AdsUtils::DailyRVSkipsKey), left);
    }
    EXPECT_EQ(told, (std::vector<int>{2, 1, 0}));
    // A skipped video counts towards the total like a watched one.
    EXPECT_EQ(AdsUtils::GetTotalRVCount(), 3);
    EXPECT_FALSE(AdsUtils::IsRVSkipAvailable());
    EXPECT_TRUE(AdEvents().empty()) << "a skip sends no advert event";

    AdsUtils::ShowRewardedAd("shop", complete, fail, true);
    Seconds(1);
    EXPECT_TRUE(engine::AdMediation::Current().IsAdvertShowing()) << "with no skip left, a real video";
    // Still 3, as the fourth request is waiting for its video to be watched.
    EXPECT_EQ(completed, 3);
}

TEST_F(AdsUtilsTest, VIPNoAdsRemovesRewardedVideosAndGrantsNoSkips) {
    StartOnline();
    Own(AdsUtils::VIPNoAdsId);
    EXPECT_TRUE(AdsUtils::IsNoAdsActive());
    // The two offers are told apart: VIP makes no-ads active without making the basic one active.
    EXPECT_FALSE(AdsUtils::IsBasicNoAdsActive());
    EXPECT_FALSE(AdsUtils::IsRVSkipAvailable());
    EXPECT_FALSE(AdsUtils::IsRVFeatureAvailable());
}

TEST_F(AdsUtilsTest, AFailedNoAdsPurchaseRaisesNothing) {
    int told = 0;
    AdsUtils::onNoAdsPurchased().Add([&](const std::string&) { ++told; });
    AdsUtils::BasicNoAdsPurchaseResult(false, 0);
    AdsUtils::VIPNoAdsPurchaseResult(false, 0);
    EXPECT_EQ(told, 0);
    // Only a successful result raises the event, here the one of the upgrade.
    AdsUtils::UpgradeVIPNoAdsPurchaseResult(true, 1);
    EXPECT_EQ(told, 1);
}

TEST_F(AdsUtilsTest, ANewDayOfTheMonthTakesTheDayStartCountAndGivesTheSkipsAgain) {
    engine::Clock::Set(sys_days{2026y / February / 5} + hours(10));
    AdsUtils::OnGameEnter();
    // Changed after the day's first entry, so that a refill or a new day-start count would show.
    Database::Instance().SetData(AdsUtils::RVWatchedKey, 4, true);
    Database::Instance().SetData(AdsUtils::DailyRVSkipsKey, 0, true);
    // 28 days later but again the 5th: only the day's number is compared, so this entry counts as
    // the same day.
    engine::Clock::Set(sys_days{2026y / March / 5} + hours(10));
    AdsUtils::OnGameEnter();
    EXPECT_EQ(Saved(AdsUtils::DailyRVSkipsKey), 0) << "the same day of the month: nothing";
    EXPECT_EQ(Saved(AdsUtils::RVAtDayStartKey), 0);
    engine::Clock::Set(sys_days{2026y / March / 6} + hours(10));
    AdsUtils::OnGameEnter();
    EXPECT_EQ(Saved(AdsUtils::AdsDayKey), 6);
    // The 6th differs from the saved 5, so the 4 videos watched so far become the day's starting
    // count and the skips go from 0 back to 3.
    EXPECT_EQ(Saved(AdsUtils::RVAtDayStartKey), 4);
    EXPECT_EQ(Saved(AdsUtils::DailyRVSkipsKey), 3);
}

TEST_F(AdsUtilsTest, AnInterstitialWithNothingReadyStillRestartsTheAdFreeInterval) {
    StartServices(server.Address()); // online, but the SDK has loaded nothing yet
    ASSERT_TRUE(InternetConnectivityCheck::Instance()->IsAvailable());
    PlayerData::AddToAdFreeGameTime(90);
    AdsUtils::ShowInterstitialAd("level_end", complete, fail, false);
    // Fails within the call; no frame has run since.
    EXPECT_EQ(failed, 1);
    EXPECT_FLOAT_EQ(PlayerData::adFreeGameplayInterval(), 0);
    ASSERT_EQ(AdEvents().size(), 1u);
    EXPECT_EQ(AdEvents()[0]["action"], "FailedShow");
    EXPECT_EQ(AdEvents()[0]["ad_type"], "Interstitial");
}

TEST_F(AdsUtilsTest, OfflineAnInterstitialFailsWithoutTouchingTheInterval) {
    StartServices(testing::LocalHttpServer::ClosedPortAddress());
    ASSERT_TRUE(notice->IsOpen());
    // Closed here so that the check at the end sees only what the interstitial request does.
    notice->Close(); // the checker's own message
    PlayerData::AddToAdFreeGameTime(90);
    AdsUtils::ShowInterstitialAd("level_end", complete, fail, true);
    EXPECT_EQ(failed, 1);
    EXPECT_FLOAT_EQ(PlayerData::adFreeGameplayInterval(), 90);
    EXPECT_FALSE(notice->IsOpen()) << "the player is told nothing";
}

TEST_F(AdsUtilsTest, AnInterstitialShowsUnderTheAdCoverAndCompletes) {
    StartOnline();
    AdsUtils::ShowInterstitialAd("level_end", complete, fail, false);
    EXPECT_TRUE(cover->IsFading());
    Seconds(1);
    EXPECT_TRUE(engine::AdMediation::Current().IsAdvertShowing());
    // Completed while the advert is still open: an interstitial does not wait for its close.
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(AdEvents().size(), 1u);
    EXPECT_EQ(AdEvents()[0]["action"], "Show");
    EXPECT_EQ(AdEvents()[0]["ad_sdk_name"], "unknown");
    EXPECT_EQ(AdEvents()[0]["placement"], "level_end");
}

TEST_F(AdsUtilsTest, OfflineARewardedVideoSaysSoAndFailsAfterTheCover) {
    StartServices(testing::LocalHttpServer::ClosedPortAddress());
    notice->Close();
    AdsUtils::ShowRewardedAd("shop", complete, fail, true);
    Seconds(0.7f); // the cover is up
    ASSERT_TRUE(notice->IsOpen());
    EXPECT_EQ(notice->Title->text, "Something is wrong");
    EXPECT_EQ(notice->Description->text, "Check your internet connection");
    // The message appears while the cover is up, but the fail callback is expected only after this
    // further second.
    Seconds(1);
    EXPECT_EQ(failed, 1) << "once the cover has gone";
    EXPECT_EQ(completed, 0);
}

TEST_F(AdsUtilsTest, TheRewardedVideoQuestionDeclinedCallsNothing) {
    StartOnline();
    RVConfirmationPanel* question = RVConfirmationPanel::Build(*canvas);
    // With false as the last argument the player is asked first; the rewarded tests above pass
    // true and get the video or the skip directly.
    AdsUtils::ShowRewardedAd("shop", complete, fail, false);
    Seconds(0.6f);
    ASSERT_TRUE(question->IsOpen());
    Click(*question->NoButton);
    EXPECT_FALSE(question->IsOpen());
    // Leaves time for a late callback to show up. Neither counter can fall, so a sum of 0 means
    // that neither callback ran.
    Seconds(2);
    EXPECT_EQ(completed + failed, 0);
    EXPECT_FALSE(engine::AdMediation::Current().IsAdvertShowing());

    // The same panel asks again: a refusal must leave it ready for the next request.
    AdsUtils::ShowRewardedAd("shop", complete, fail, false);
    Seconds(0.6f);
    Click(*question->YesButton);
    Seconds(1);
    EXPECT_TRUE(engine::AdMediation::Current().IsAdvertShowing());
}

} // namespace
} // namespace tf
