/*
 * Checks what the analytics manager counts in the save and what it sends to the three services:
 * analytics, game analytics and attribution. Counting does not depend on a service being ready,
 * but sending does, so each test initialises just the services whose events it expects. Sent
 * events are read back from a log by service and event name, and saved counters are read from the
 * database.
 */
#include "framework/analytics/AnalyticsManager.h"

#include "engine/sdk/Attribution.h"
#include "engine/sdk/GameAnalytics.h"
#include "framework/save/Database.h"
#include "framework/services/ServicesTestScene.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

using testing::ServicesTestScene;

class AnalyticsManagerTest : public ServicesTestScene {
protected:
    AnalyticsManager& Manager() { return AnalyticsManager::Instance(); }
    // Only the revenue varies between impressions; the network name comes back as ad_platform in
    // the attribution event.
    static engine::AdInfo Impression(double revenue) { return {"unit", "INTER", "TestNetwork", revenue}; }
    float Saved(const char* key, float d) { return Database::Instance().GetData(key, d); }
};

TEST_F(AnalyticsManagerTest, BeforeTheSdkIsReadyViewsAreCountedButNothingIsSent) {
    Manager().SendInterView("menu");
    Manager().SendRVView("menu");
    EXPECT_EQ(Database::Instance().GetData(AnalyticsManager::AdsWatchedLifetimeKey, 0), 2);
    EXPECT_TRUE(AnalyticsLines().empty());

    Manager().Initialise();
    ASSERT_TRUE(Manager().IsReady());
    Manager().SendInterView("shop");
    auto views = Sent("analytics", "inter_view");
    ASSERT_EQ(views.size(), 1u);
    // The whole text is compared, so the order of the keys counts too. The 3 includes the two
    // views that were counted but not sent.
    EXPECT_EQ(views[0].dump(), R"({"inter_placement_id":"shop","ads_watched_lifetime":3,"playtime":0})");
}

TEST_F(AnalyticsManagerTest, ConsentDeniedStillGrantsEveryKindOnceReady) {
    Manager().SetConsent(false);
    EXPECT_TRUE(Sent("analytics", "set_consent").empty()) << "not ready: nothing";
    Manager().Initialise();
    Manager().SetConsent(false);
    auto consents = Sent("analytics", "set_consent");
    // The events are checked before back() is used, which needs at least one.
    ASSERT_FALSE(consents.empty());
    for (const char* kind : {"analytics_storage", "ad_storage", "ad_user_data", "ad_personalization"})
        EXPECT_EQ(consents.back()[kind], "granted") << kind;
}

// Each impression adds its revenue; crossing the threshold sends value 1 and a purchase of 1 USD and
// raises the threshold by one step only.
TEST_F(AnalyticsManagerTest, AdvertRevenueCrossesTheDollarThresholdOneStepAtATime) {
    // One run from a fresh save: the revenues in order, the value expected for each of them and
    // the threshold after the last.
    struct Case {
        std::vector<double> revenues;
        std::vector<float> values;
        float threshold;
    };
    // First case: the sum goes 0.6, 0.9, 1.1, so only the third impression passes 1 and the
    // threshold becomes 2. Second case: 2.5 passes 1 but raises the threshold only to 2, so the
    // next 0.01, at 2.51, passes that as well and it ends at 3.
    for (const Case& c : {Case{{0.6, 0.3, 0.2}, {0, 0, 1}, 2}, Case{{2.5, 0.01}, {1, 1}, 3}}) {
        // Drops the events of the case before, which would otherwise be counted with this one's.
        std::filesystem::remove(dataDir.path / engine::AnalyticsLog::FileName);
        // The counters of a fresh save.
        for (const char* key : {AnalyticsManager::AdLtvKey, AnalyticsManager::AdImpressionCountKey})
            Database::Instance().SetData(key, 0.0f, true);
        Database::Instance().SetData(AnalyticsManager::AdLtvThresholdKey, 1.0f, true);
        // Needed for the events to be sent at all; without it the revenue is only counted, as the
        // next test shows.
        engine::Attribution::Initialize(nullptr);
        for (double revenue : c.revenues)
            Manager().LogAttributionAdImpressionEvent(Impression(revenue));
        auto impressions = Sent("attribution", "app_event");
        ASSERT_EQ(impressions.size(), c.values.size());
        int purchases = 0;
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(impressions[i]["name"], "AdImpression");
            EXPECT_FLOAT_EQ(impressions[i]["value_to_sum"].get<float>(), c.values[i]) << i;
            EXPECT_EQ(impressions[i]["parameters"]["ad_platform"], "TestNetwork");
            // The comparison adds 1 for each impression that crossed the threshold, which is the
            // number of purchases expected.
            purchases += c.values[i] > 0;
        }
        auto bought = Sent("attribution", "purchase");
        ASSERT_EQ(static_cast<int>(bought.size()), purchases);
        // There is a first purchase to read, because each case has at least one crossing and the
        // sizes were asserted equal.
        EXPECT_FLOAT_EQ(bought[0]["amount"].get<float>(), 1);
        EXPECT_EQ(bought[0]["currency"], "USD");
        EXPECT_FLOAT_EQ(Saved(AnalyticsManager::AdLtvThresholdKey, 1), c.threshold);
        EXPECT_FLOAT_EQ(Saved(AnalyticsManager::AdImpressionCountKey, 0),
                        static_cast<float>(c.revenues.size()));
    }
    // The counters are reset for each case, so this is the second one's sum: 2.5 + 0.01.
    EXPECT_NEAR(Saved(AnalyticsManager::AdLtvKey, 0), 2.51f, 1e-5);
}

TEST_F(AnalyticsManagerTest, WithoutAttributionTheRevenueIsStillCounted) {
    Manager().LogAttributionAdImpressionEvent(Impression(0.25));
    EXPECT_FLOAT_EQ(Saved(AnalyticsManager::AdLtvKey, 0), 0.25f);
    EXPECT_TRUE(Sent("attribution", "app_event").empty());
}

TEST_F(AnalyticsManagerTest, ALevelUpSendsTheLevelAndItsProgression) {
    Manager().Initialise();
    engine::GameAnalytics::Initialize();
    Manager().SetLevelUpEvent(7, "player");
    auto levels = Sent("analytics", "level_up");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].dump(), R"({"character":"player","level":7})");
    auto progressions = Sent("game_analytics", "progression");
    ASSERT_EQ(progressions.size(), 1u);
    EXPECT_EQ(progressions[0]["status"], "Complete");
    // The progression carries the level as text, while the level_up event has it as a number.
    EXPECT_EQ(progressions[0]["progression01"], "7");
}

TEST_F(AnalyticsManagerTest, APaymentOf499SendsAmountsInCentsAndWholeDollars) {
    Manager().Initialise();
    engine::GameAnalytics::Initialize();
    engine::Attribution::Initialize(nullptr);
    Manager().SendIAPPayment("basic_no_ads", "USD", 4.99f);
    auto business = Sent("game_analytics", "business");
    ASSERT_EQ(business.size(), 1u);
    // 4.99 dollars are 499 cents. As a float the price lies slightly below 4.99, so cutting off
    // the product instead of rounding it could give 498.
    EXPECT_EQ(business[0]["amount"], 499);
    EXPECT_EQ(business[0]["item_id"], "basic_no_ads");
    auto purchase = Sent("attribution", "purchase");
    ASSERT_EQ(purchase.size(), 1u);
    // Attribution gets whole dollars, so 4.99 arrives as 5.
    EXPECT_FLOAT_EQ(purchase[0]["amount"].get<float>(), 5);
    EXPECT_EQ(purchase[0]["parameters"]["fb_content_id"], "basic_no_ads");
    auto payment = Sent("analytics", "payment");
    ASSERT_EQ(payment.size(), 1u);
    EXPECT_EQ(payment[0]["payment_count"], 1);
    // The sum keeps the cents. The small tolerance is for the float price, which is not exactly
    // 4.99 when read as a double.
    EXPECT_NEAR(payment[0]["payment_sum"].get<double>(), 4.99, 1e-5);
}

} // namespace
} // namespace tf
