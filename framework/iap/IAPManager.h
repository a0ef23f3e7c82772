#pragma once

#include "engine/sdk/Store.h"
#include "framework/core/Singleton.h"
#include "framework/iap/IAPConfig.h"

#include <functional>
#include <set>
#include <string>

namespace tf {

// The game's connection to the store: it registers the configured products, buys them, reports each
// completed purchase to analytics and tells which non-consumables the player owns. Ownership comes
// from the store's receipts, read again at every start, so a purchase outlives the run it was made
// in. The store is set up on first use.
class IAPManager : public Singleton<IAPManager> {
public:
    static constexpr const char* PurchasedNonConsumablesKey = "purchased_non_consumables";
    static constexpr const char* PlayerLtvKey = "player_ltv";

    // Called once with (success, quantity).
    using PurchaseCallback = std::function<void(bool success, int quantity)>;

    bool IAPInitialized() const { return initialized; }
    bool IsNonConsumablePurchased(const std::string& id) const;
    void Purchase(const std::string& id, PurchaseCallback callback);
    void RestorePurchases() {}
    std::string GetLocalizedPriceText(const std::string& id) const;
    std::string GetCurrencyCode(const std::string& id) const;
    float GetLocalizedPrice(const std::string& id) const;
    float LTV() const;

    // The quantity a receipt carries: its payload's purchase record says it.
    static int QuantityFromReceipt(const std::string& receipt);

protected:
    void Initialize() override;

private:
    void SetupBuilder();
    void OnInitialized();
    void CheckOwnership(const std::string& id);
    void ProcessPurchase(const engine::Store::Product& product);
    void OnPurchaseFailed(const engine::Store::Product* product, const std::string& reason);
    void StorePurchased();
    static PurchaseCallback Take(PurchaseCallback& callback);

    IAPConfig config;
    bool initialized = false;
    bool initialising = false;
    engine::Store* store = nullptr; // the store controller, once connected
    std::set<std::string> purchasedNonConsumables;
    PurchaseCallback purchaseCallback;
};

} // namespace tf
