/*
 * Runs purchases through the test store's dialog and checks what is granted, recorded and still
 * owned after a restart. A purchase waits until the buy or cancel button is raised, then its
 * callback gets a success flag and a quantity. If the store could not connect, the callback gets
 * its failure at once and no dialog appears. Ownership shows in the manager, the no-ads checks and
 * the saved set of products, and the tests expect these to agree.
 */
#include "framework/iap/IAPManager.h"

#include "engine/sdk/Store.h"
#include "framework/ads/AdsUtils.h"
#include "framework/save/Database.h"
#include "support/FreshEngineFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace tf {
namespace {

class IAPManagerTest : public FreshEngineFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp, so that the engine starts with the folder holding the store's
        // catalogue.
        resources = TICKFORGE_TEST_RESOURCES;
        FreshEngineFixture::SetUp();
    }
    // Buys basic no-ads and answers the store's dialog; the result the callback got.
    std::optional<std::pair<bool, int>> Buy(bool accept) {
        // Empty means that the callback has not run, which differs from a run that reported false
        // and 0; callers assert on it first.
        std::optional<std::pair<bool, int>> result;
        IAPManager::Instance().Purchase(AdsUtils::BasicNoAdsId,
                                        [&](bool ok, int n) { result.emplace(ok, n); });
        engine::Store& store = engine::Store::Current();
        EXPECT_TRUE(store.IsDialogShowing());
        EXPECT_FALSE(result) << "nothing before the player answers";
        (accept ? store.BuyButton() : store.CancelButton())->onClick.Raise();
        engine->Step();
        EXPECT_FALSE(store.IsDialogShowing());
        return result;
    }
};

TEST_F(IAPManagerTest, APurchaseCancelledInTheStoresDialogGrantsNothing) {
    auto result = Buy(false);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, std::make_pair(false, 0));
    EXPECT_FALSE(IAPManager::Instance().IsNonConsumablePurchased(AdsUtils::BasicNoAdsId));
    EXPECT_FALSE(AdsUtils::IsNoAdsActive());
    EXPECT_FLOAT_EQ(IAPManager::Instance().LTV(), 0);
    EXPECT_EQ(
        Database::Instance().GetData(IAPManager::PurchasedNonConsumablesKey, std::set<std::string>{}).size(),
        0u);
    // Without a receipts file the restarted store has nothing to restore.
    EXPECT_FALSE(std::filesystem::exists(folder / engine::Store::ReceiptsFile));

    Restart();
    EXPECT_FALSE(IAPManager::Instance().IsNonConsumablePurchased(AdsUtils::BasicNoAdsId))
        << "nor after a restart";
}

TEST_F(IAPManagerTest, ABoughtNoAdsProductIsOwnedAndStaysOwnedAfterARestart) {
    int told = 0;
    auto connection = AdsUtils::onNoAdsPurchased().Add([&](const std::string& id) {
        EXPECT_EQ(id, AdsUtils::BasicNoAdsId);
        ++told;
    });
    IAPManager::Instance().Purchase(AdsUtils::BasicNoAdsId, AdsUtils::BasicNoAdsPurchaseResult);
    engine::Store::Current().BuyButton()->onClick.Raise();
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(AdsUtils::IsBasicNoAdsActive());
    EXPECT_FALSE(AdsUtils::IsVIPNoAdsActive());
    EXPECT_TRUE(AdsUtils::IsRVSkipAvailable()) << "the free skips come with it";
    EXPECT_FLOAT_EQ(IAPManager::Instance().LTV(), 4.99f);
    EXPECT_EQ(IAPManager::Instance().GetLocalizedPriceText(AdsUtils::BasicNoAdsId), "$4.99");
    EXPECT_EQ(IAPManager::Instance().GetLocalizedPriceText("gold_pack"), "???");
    EXPECT_TRUE(Database::Instance()
                    .GetData(IAPManager::PurchasedNonConsumablesKey, std::set<std::string>{})
                    .contains(AdsUtils::BasicNoAdsId));
    ASSERT_TRUE(Database::Instance().ForceWriteSave());

    Restart();
    EXPECT_TRUE(AdsUtils::IsBasicNoAdsActive()) << "the store's receipt says so again";
    // The receipt restores ownership but must not count as a second sale, which would make this
    // 9.98.
    EXPECT_FLOAT_EQ(IAPManager::Instance().LTV(), 4.99f);
    EXPECT_FALSE(IAPManager::Instance().IsNonConsumablePurchased(""));
}

TEST_F(IAPManagerTest, AStoreThatCannotConnectAnswersEveryPurchaseWithAFailure) {
    resources = folder / "no-resources"; // no catalogue: the store lists nothing
    Restart();
    std::optional<std::pair<bool, int>> result;
    // No step runs before the result is checked, so the answer must come from inside Purchase.
    IAPManager::Instance().Purchase(AdsUtils::BasicNoAdsId, [&](bool ok, int n) { result.emplace(ok, n); });
    ASSERT_TRUE(result) << "at once";
    EXPECT_EQ(*result, std::make_pair(false, 0));
    EXPECT_FALSE(engine::Store::Current().IsDialogShowing());
    EXPECT_EQ(IAPManager::Instance().GetLocalizedPriceText(AdsUtils::BasicNoAdsId), "--");
}

TEST_F(IAPManagerTest, TheQuantityIsReadThroughTheReceiptsNestedTexts) {
    // Each dump turns an object into a string inside the next one, so the quantity sits two texts
    // deep: Payload must be parsed, then its json, before the 3 can be read.
    nlohmann::json purchase{{"productId", "gems"}, {"quantity", 3}};
    nlohmann::json payload{{"json", purchase.dump()}};
    nlohmann::json receipt{{"Payload", payload.dump()}, {"Store", "TickforgeTestStore"}};
    EXPECT_EQ(IAPManager::QuantityFromReceipt(receipt.dump()), 3);
    // Text that does not parse, a Payload that is no string and a json that holds a list instead
    // of an object must all give 0 and no exception.
    for (const char* broken : {"", "not json", R"({"Payload":5})", R"({"Payload":"{\"json\":\"[]\"}"})"})
        EXPECT_EQ(IAPManager::QuantityFromReceipt(broken), 0) << broken;
}

} // namespace
} // namespace tf
