/*
 * Checks how the ad manager starts the mediation SDK, shows its adverts and turns their outcome
 * into a complete or a cancel callback. Starting and loading take engine time, so the tests let
 * seconds pass before they expect an answer. Adverts are closed by clicking their own button in
 * the scene. The fixture's two counters show which callback ran and how often.
 */
#include "framework/ads/AdNetworkManager.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/save/Database.h"
#include "framework/services/ServicesTestScene.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class AdNetworkManagerTest : public testing::ServicesTestScene {
protected:
    AdNetworkManager& Ads() { return AdNetworkManager::Instance(); }
    engine::AdMediation& Sdk() { return engine::AdMediation::Current(); }
    void CloseAdvert() {
        // A failed ASSERT leaves only this helper; the calling test goes on to its own
        // expectations.
        ASSERT_TRUE(Sdk().IsAdvertShowing());
        Click(*Sdk().AdvertCloseButton());
    }

    int completed = 0, cancelled = 0;
    AdNetworkManager::Callback complete = [this] { ++completed; };
    AdNetworkManager::Callback cancel = [this] { ++cancelled; };
};

// After the player's consent, the SDK initialised and its adverts loaded.
class OnlineAdNetworkTest : public AdNetworkManagerTest {
protected:
    void SetUp() override { StartOnline(); }
};

TEST_F(AdNetworkManagerTest, StartingTwiceBeforeTheSdkAnswersStartsOnce) {
    int answers = 0;
    // Subscribed before the start, so the two handlers counted below are this one and a single one
    // from the manager; a repeated start that subscribed again would make three.
    Sdk().onSdkInitialised.Add([&](bool) { ++answers; });
    Ads().SetConsent(true).Inititalise();
    Ads().Inititalise();
    EXPECT_TRUE(Ads().IsWaitingForSdk());
    EXPECT_EQ(Sdk().onSdkInitialised.HandlerCount(), 2u) << "the test's and the adapter's one";
    Seconds(1);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(Sdk().IsInitialised());
    EXPECT_FALSE(Ads().IsWaitingForSdk());
    EXPECT_TRUE(Ads().IsInterstitialReady() && Ads().IsRewardedVideoReady()) << "loaded once initialised";
}

TEST_F(AdNetworkManagerTest, StartingWithoutAKeyFailsAndTheNextStartTriesAgain) {
    Ads().Settings.AdSdkKey.clear();
    Ads().Inititalise();
    Seconds(1);
    EXPECT_FALSE(Sdk().IsInitialised());
    // Failure has to end the waiting too, because a start made while waiting does not start again,
    // as the test above shows.
    EXPECT_FALSE(Ads().IsWaitingForSdk());
    EXPECT_FALSE(Ads().IsInterstitialReady());
    Ads().Settings.AdSdkKey = "k";
    Ads().Inititalise();
    Seconds(1);
    EXPECT_TRUE(Sdk().IsInitialised());
}

TEST_F(OnlineAdNetworkTest, ARewardedVideoClosedEarlyCancelsOnceAndOneWatchedCompletesOnly) {
    ASSERT_TRUE(Ads().IsRewardedVideoReady());
    Ads().ShowRewarded("shop", complete, cancel);
    // Closed after one second, the video has not earned its reward, so the close counts as a
    // cancel.
    Seconds(1);
    CloseAdvert();
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(cancelled, 1);
    Seconds(1);
    EXPECT_EQ(cancelled, 1) << "once";

    ASSERT_TRUE(Ads().IsRewardedVideoReady()) << "the next one loads after a close";
    Ads().ShowRewarded("shop", complete, cancel);
    // Half a second past RewardSeconds, so the reward is earned before the close, which then must
    // not cancel as well.
    Seconds(static_cast<float>(engine::AdMediation::RewardSeconds) + 0.5f);
    CloseAdvert();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(cancelled, 1);
    // Both videos count as watched, the one closed early included.
    EXPECT_EQ(Database::Instance().GetData(AnalyticsManager::AdsWatchedLifetimeKey, 0), 2);
}

TEST_F(OnlineAdNetworkTest, AnInterstitialCompletesWhenItShowsAndItsCloseCancelsNothing) {
    ASSERT_TRUE(Ads().IsInterstitialReady());
    Ads().ShowInterstitial("level_end", complete, cancel);
    engine.Step(2);
    // The callback comes with the showing: the advert is still open here.
    EXPECT_EQ(completed, 1);
    CloseAdvert();
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(Sent("analytics", "inter_view").size(), 1u);
    EXPECT_EQ(Sent("analytics", "ad_impression").size(), 1u) << "the revenue of the impression";
}

TEST_F(OnlineAdNetworkTest, AShowWithNothingReadyCancelsAtOnceAndLoads) {
    Ads().ShowInterstitial("a", complete, cancel);
    Ads().ShowInterstitial("b", complete, cancel); // the first one used the advert up
    // No frame has run since the calls, so the second show cancelled within its own call.
    EXPECT_EQ(cancelled, 1);
    Seconds(1);
    CloseAdvert();
    EXPECT_TRUE(Ads().IsInterstitialReady());
}

TEST_F(OnlineAdNetworkTest, DisplayFailuresReloadUntilTheLastAttemptCancels) {
    Ads().ShowRewarded("shop", complete, cancel);
    const std::string& id = Ads().Settings.AndroidAdRewardedVideoId;
    // The show itself counts as shown; the network now reports it failed to display, again and again.
    for (int failure = 1; failure < Ads().Settings.RetryAttemptBeforeFail; ++failure) {
        Sdk().onRewardedDisplayFailed.Raise(id, {-1, "display"});
        EXPECT_EQ(cancelled, 0) << failure;
    }
    // With RetryAttemptBeforeFail at 3, say, the loop raises failures 1 and 2 without a cancel,
    // and this one is the third, which gives up.
    Sdk().onRewardedDisplayFailed.Raise(id, {-1, "display"});
    EXPECT_EQ(cancelled, 1);
    Sdk().onRewardedDisplayFailed.Raise(id, {-1, "display"});
    EXPECT_EQ(cancelled, 1) << "nothing is pending any more";
}

TEST_F(OnlineAdNetworkTest, BannerRevenueIsReportedTwice) {
    int loaded = 0;
    Ads().onBannerLoadedEventCallback.Add([&] { ++loaded; });
    Ads().LoadBanner();
    Seconds(1);
    EXPECT_EQ(loaded, 1);
    Ads().LoadBanner();
    Seconds(1);
    EXPECT_EQ(loaded, 1) << "a subscription lasts one load";
    Ads().ShowBanner();
    engine.Step(2);
    EXPECT_TRUE(Sdk().IsBannerShowing());
    // One banner impression leaves two records: an event sent to analytics and the saved
    // impression count, which is kept as a float.
    EXPECT_EQ(Sent("analytics", "ad_impression").size(), 1u);
    EXPECT_FLOAT_EQ(Database::Instance().GetData(AnalyticsManager::AdImpressionCountKey, 0.0f), 1);
}

} // namespace
} // namespace tf
