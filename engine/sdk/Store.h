#pragma once

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tf::engine {

// The app store's purchasing service, standing in for one. Its catalogue (titles, prices, currency)
// is resources/store/catalogue.json, as the store's console would list them. A purchase asks the
// player in a dialog of the store's own: Buy completes it with a receipt, Cancel fails it as
// cancelled by the user. Receipts of non-consumables are kept in store_receipts.json in the data
// folder, as the store keeps them with the player's account, so a later start finds them again.
class Store : public EngineSystem {
public:
    static constexpr const char* CatalogueFile = "store/catalogue.json";
    static constexpr const char* ReceiptsFile = "store_receipts.json";
    static constexpr const char* StoreName = "TickforgeTestStore";

    enum class ProductType { Consumable, NonConsumable };
    struct Product {
        std::string id;
        ProductType type = ProductType::Consumable;
        std::string title;
        std::string priceText; // "$4.99"
        float price = 0;
        std::string currency; // ISO 4217
        std::string receipt;  // empty unless owned
    };
    using OnInitialized = std::function<void()>;
    using OnInitializeFailed = std::function<void(const std::string& reason)>;
    using OnPurchased = std::function<void(const Product& product)>;
    using OnPurchaseFailed = std::function<void(const Product* product, const std::string& reason)>;

    static Store& Current();

    // Answers at once: the products of the list the catalogue knows, with the receipts kept for them.
    void Initialize(const std::vector<std::pair<std::string, ProductType>>& products, OnInitialized done,
                    OnInitializeFailed failed);
    bool IsInitialized() const { return initialized; }
    const Product* WithId(const std::string& id) const;

    // Opens the store's dialog; one purchase at a time.
    void InitiatePurchase(const std::string& id, OnPurchased purchased, OnPurchaseFailed failed);
    // The game has recorded the purchase; a completed one is final only then.
    void ConfirmPendingPurchase(const std::string& id);

    bool IsDialogShowing() const { return dialog.Get() != nullptr; }
    Button* BuyButton() const { return buyButton.Get(); }
    Button* CancelButton() const { return cancelButton.Get(); }

private:
    void Finish(bool bought);
    void KeepReceipts() const;
    std::vector<std::pair<std::string, std::string>> KeptReceipts() const;
    std::string MakeReceipt(const Product& product, int quantity);

    bool initialized = false;
    std::vector<Product> products;
    std::optional<std::string> pendingId;
    OnPurchased onPurchased;
    OnPurchaseFailed onPurchaseFailed;
    int transactions = 0;
    Ref<GameObject> dialog;
    Ref<Button> buyButton;
    Ref<Button> cancelButton;
};

} // namespace tf::engine
