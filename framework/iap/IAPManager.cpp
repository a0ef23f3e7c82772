/*
 * Connects the configured products to the store and carries each purchase from request to
 * confirmation. Initialize loads the configuration and starts the connection, whose success sets
 * the store pointer and looks for receipts of non-consumables. Purchase keeps the caller's
 * callback until the store reports a result; success goes through ProcessPurchase, failure through
 * OnPurchaseFailed, and both take the callback out before calling it. The owned ids and the
 * running total of prices are written to the database as they change.
 */
#include "framework/iap/IAPManager.h"

#include "engine/core/Log.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/save/Database.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tf {

namespace {

using Json = nlohmann::json;

// A member of a JSON text that is itself a JSON object, or nothing.
Json Member(const std::string& text, const char* name) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so it ends as null like a missing member.
    Json json = Json::parse(text, nullptr, false);
    return json.is_object() && json.contains(name) ? json[name] : Json();
}

} // namespace

void IAPManager::Initialize() {
    LoadConfigAsset("IAPConfig", config);
    SetupBuilder();
}

void IAPManager::SetupBuilder() {
    // One connection at a time, and none after success. A failure clears initialising again, so a
    // later call may retry.
    if (initialising || initialized) return;
    initialising = true;
    std::vector<std::pair<std::string, engine::Store::ProductType>> products;
    for (const auto& item : config.Consumables)
        products.emplace_back(item.Id, engine::Store::ProductType::Consumable);
    for (const auto& item : config.NonConsumables)
        products.emplace_back(item.Id, engine::Store::ProductType::NonConsumable);
    engine::Store::Current().Initialize(
        products, [this] { OnInitialized(); },
        [this](const std::string& reason) {
            engine::Log::Warning("[IAP] Initialization failed: {}", reason);
            initialising = false;
        });
}

void IAPManager::OnInitialized() {
    engine::Log::Info("[IAP] Initialized successfully.");
    // The store must be set before the loop, since CheckOwnership returns at once without it. The
    // initialized flag follows last, when ownership is already known.
    store = &engine::Store::Current();
    for (const auto& item : config.NonConsumables)
        CheckOwnership(item.Id);
    initialized = true;
    initialising = false;
}

void IAPManager::CheckOwnership(const std::string& id) {
    if (!store || purchasedNonConsumables.contains(id)) return;
    const engine::Store::Product* product = store->WithId(id);
    // A receipt is the proof of ownership; a product that is unknown to the store or has no
    // receipt stays unowned.
    if (!product || product->receipt.empty()) return;
    purchasedNonConsumables.insert(id);
    StorePurchased();
}

bool IAPManager::IsNonConsumablePurchased(const std::string& id) const {
    return !id.empty() && purchasedNonConsumables.contains(id);
}

void IAPManager::Purchase(const std::string& id, PurchaseCallback callback) {
    // Initialised but without a store (its connection failed) must not reach a missing store.
    if (!initialized || !store) {
        // The caller still gets its answer, at once and as a failure with quantity 0.
        if (callback) callback(false, 0);
        return;
    }
    // Stored before the purchase starts, so that it is in place whenever the store answers.
    purchaseCallback = std::move(callback);
    store->InitiatePurchase(
        id, [this](const engine::Store::Product& product) { ProcessPurchase(product); },
        [this](const engine::Store::Product* product, const std::string& reason) {
            OnPurchaseFailed(product, reason);
        });
}

void IAPManager::ProcessPurchase(const engine::Store::Product& product) {
    engine::Log::Info("[KVX] Purchase Complete {}", product.id);
    // The total and the analytics event count only a purchase somebody is waiting for. This has to
    // come before Take, which empties the callback.
    if (purchaseCallback) {
        Database::Instance().SetData(PlayerLtvKey, LTV() + product.price, true);
        AnalyticsManager::Instance().SendIAPPayment(product.id, product.currency, product.price);
    }
    auto isId = [&](const auto& item) { return item.Id == product.id; };
    // Taken out before it is called, so it runs once, and a callback that starts another purchase
    // does not have its new callback wiped.
    PurchaseCallback callback = Take(purchaseCallback);
    // The quantity comes from the receipt for consumables and is fixed at 1 for non-consumables.
    // An id found in neither list is reported as a failure.
    if (std::any_of(config.Consumables.begin(), config.Consumables.end(), isId)) {
        if (callback) callback(true, QuantityFromReceipt(product.receipt));
    } else if (std::any_of(config.NonConsumables.begin(), config.NonConsumables.end(), isId)) {
        purchasedNonConsumables.insert(product.id);
        StorePurchased();
        if (callback) callback(true, 1);
    } else if (callback) {
        callback(false, 0);
    }
    // Confirmed last, after ownership has been saved and the callback has run.
    store->ConfirmPendingPurchase(product.id);
}

void IAPManager::OnPurchaseFailed(const engine::Store::Product*, const std::string& reason) {
    engine::Log::Info("[KVX] IAP purchase failed {}", reason);
    if (PurchaseCallback callback = Take(purchaseCallback)) callback(false, 0);
}

// The receipt is JSON nested in strings: its "Payload" is a text holding an object, whose "json"
// is again a text holding the object with "quantity". A level that is missing or of another type
// gives 0.
int IAPManager::QuantityFromReceipt(const std::string& receipt) {
    Json payload = Member(receipt, "Payload");
    Json json = payload.is_string() ? Member(payload.get<std::string>(), "json") : Json();
    Json quantity = json.is_string() ? Member(json.get<std::string>(), "quantity") : Json();
    return quantity.is_number_integer() ? quantity.get<int>() : 0;
}

void IAPManager::StorePurchased() {
    Database::Instance().SetData(PurchasedNonConsumablesKey, purchasedNonConsumables, true);
}

IAPManager::PurchaseCallback IAPManager::Take(PurchaseCallback& callback) {
    return std::exchange(callback, nullptr);
}

std::string IAPManager::GetLocalizedPriceText(const std::string& id) const {
    if (!store) return "--";
    const engine::Store::Product* product = store->WithId(id);
    return product ? product->priceText : "???";
}

std::string IAPManager::GetCurrencyCode(const std::string& id) const {
    if (!store) return "null";
    const engine::Store::Product* product = store->WithId(id);
    return product ? product->currency : "null";
}

float IAPManager::GetLocalizedPrice(const std::string& id) const {
    const engine::Store::Product* product = store ? store->WithId(id) : nullptr;
    return product ? product->price : 0;
}

float IAPManager::LTV() const {
    // The sum of prices saved by ProcessPurchase, 0 before the first one.
    return Database::Instance().GetData(PlayerLtvKey, 0.0f);
}

} // namespace tf
