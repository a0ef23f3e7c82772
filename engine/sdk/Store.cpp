/*
 * Plays a purchase through from catalogue to receipt. Initialize builds the product list and
 * restores kept receipts; InitiatePurchase stores the callbacks and opens a dialog, whose two
 * buttons both end in Finish, where the receipt is made and a callback runs. Receipts reach the
 * data folder only through ConfirmPendingPurchase, so a caller has to confirm a non-consumable for
 * it to outlast the run. One purchase can be pending at a time.
 */
#include "engine/sdk/Store.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/SdkOverlay.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Resources.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace tf::engine {

namespace {

using Json = nlohmann::json;

constexpr Color kCard = Color::Hex(0xF4F6FA);
constexpr Color kInk = Color::Hex(0x1E2430);
constexpr Color kBuy = Color::Hex(0x34A853);
constexpr Color kCancel = Color::Hex(0x8A94A6);

} // namespace

Store& Store::Current() {
    return Context::Current().System<Store>();
}

// Products follow the order of wanted, and their type comes from the caller, not the catalogue. A
// wanted id the catalogue lacks is left out without an error, so done does not mean that each id
// was found.
void Store::Initialize(const std::vector<std::pair<std::string, ProductType>>& wanted, OnInitialized done,
                       OnInitializeFailed failed) {
    auto text = Resources::ReadText(CatalogueFile);
    // Parsing without exceptions lets a missing file, malformed JSON and a missing products array
    // all end in the same failure below.
    Json catalogue = text ? Json::parse(*text, nullptr, false) : Json();
    if (!catalogue.is_object() || !catalogue.value("products", Json()).is_array()) {
        if (failed) failed("NoProductsAvailable");
        return;
    }
    auto kept = KeptReceipts();
    // Refilling the list invalidates Product pointers obtained earlier, such as those from
    // WithId().
    products.clear();
    for (const auto& [id, type] : wanted) {
        for (const Json& entry : catalogue["products"]) {
            if (!entry.is_object() || entry.value("id", "") != id) continue;
            Product product{id,
                            type,
                            entry.value("title", id),
                            entry.value("price_text", ""),
                            entry.value("price", 0.0f),
                            entry.value("currency", "USD")};
            for (const auto& [ownedId, receipt] : kept)
                if (ownedId == id && type == ProductType::NonConsumable) product.receipt = receipt;
            products.push_back(std::move(product));
        }
    }
    initialized = true;
    if (done) done();
}

const Store::Product* Store::WithId(const std::string& id) const {
    for (const Product& product : products)
        if (product.id == id) return &product;
    return nullptr;
}

void Store::InitiatePurchase(const std::string& id, OnPurchased purchased, OnPurchaseFailed failed) {
    const Product* product = WithId(id);
    if (!initialized || !product || pendingId) {
        // An unknown id gives "ProductUnavailable" even while another purchase is pending, and
        // failed then receives a null product.
        if (failed) failed(product, !product ? "ProductUnavailable" : "ExistingPurchasePending");
        return;
    }
    // The id is kept rather than the product pointer, since Initialize may rebuild the list while
    // the dialog is open.
    pendingId = id;
    onPurchased = std::move(purchased);
    onPurchaseFailed = std::move(failed);

    Canvas& canvas = SdkOverlay::MakeCanvas("StoreDialog", SdkOverlay::StoreOrder);
    Transform& root = canvas.GetTransform();
    SdkOverlay::Cover(root, Color::Hex(0x0B0E14, 0.75f));
    Image& card = SdkOverlay::Box(root, "Card", {0.5f, 0}, {1080, 640}, {0, 0}, kCard);
    Transform& at = card.GetTransform();
    SdkOverlay::Label(at, "Store", {0.5f, 1}, {980, 70}, {0, -40}, StoreName, 36, kCancel);
    SdkOverlay::Label(at, "Title", {0.5f, 1}, {980, 100}, {0, -130}, product->title, 56, kInk).bold = true;
    SdkOverlay::Label(at, "Price", {0.5f, 1}, {980, 90}, {0, -240}, product->priceText, 52, kInk);
    cancelButton =
        &SdkOverlay::PushButton(at, "CancelButton", {0.5f, 0}, {420, 130}, {-230, 70}, "Cancel", kCancel);
    buyButton = &SdkOverlay::PushButton(at, "BuyButton", {0.5f, 0}, {420, 130}, {230, 70}, "Buy", kBuy);
    cancelButton->onClick.Add([this] { Finish(false); });
    buyButton->onClick.Add([this] { Finish(true); });
    dialog = &canvas.GetGameObject();
}

void Store::Finish(bool bought) {
    // A second press, once the first has been handled, finds no pending id and does nothing.
    if (!pendingId) return;
    std::string id = *std::exchange(pendingId, std::nullopt);
    if (dialog) Destroy(dialog.Get());
    dialog = nullptr;
    // Both callbacks leave the members before either is called, so a callback can start another
    // purchase without being refused or having its new callbacks wiped. exchange also leaves the
    // member empty, which a plain move does not promise.
    auto purchased = std::exchange(onPurchased, nullptr);
    auto failed = std::exchange(onPurchaseFailed, nullptr);
    Product* product = nullptr;
    // Searched here instead of through WithId(), which gives a const pointer, because the receipt
    // is about to change.
    for (Product& p : products)
        if (p.id == id) product = &p;
    if (!product) return;
    if (!bought) {
        if (failed) failed(product, "UserCancelled");
        return;
    }
    product->receipt = MakeReceipt(*product, 1);
    // Copied while the receipt is set: a consumable then drops its own in the list, yet the
    // callback still gets the full receipt. The copy also stays valid if the callback rebuilds the
    // list.
    Product completed = *product;
    if (product->type == ProductType::Consumable) product->receipt.clear();
    if (purchased) purchased(completed);
}

void Store::ConfirmPendingPurchase(const std::string& id) {
    const Product* product = WithId(id);
    // Unknown ids, consumables and products without a receipt are ignored. KeepReceipts() saves
    // each non-consumable receipt held, not just this one.
    if (product && product->type == ProductType::NonConsumable && !product->receipt.empty()) KeepReceipts();
}

// The receipt as the store hands it over: its payload and, inside that, the purchase's own JSON, each
// a JSON text of its own.
std::string Store::MakeReceipt(const Product& product, int quantity) {
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::Now().time_since_epoch()).count();
    // The counter keeps orders within one millisecond apart: at millis 1700000000000, with
    // transactions going from 4 to 5, the order is "TF.1700000000000.5".
    std::string order = fmt::format("TF.{}.{}", millis, ++transactions);
    Json purchase{{"orderId", order},   {"productId", product.id}, {"purchaseTime", millis},
                  {"purchaseState", 0}, {"quantity", quantity},    {"acknowledged", false}};
    // Each dump() nests JSON as a string, so a reader parses three times: the receipt, its
    // Payload, then the json inside that.
    Json payload{{"json", purchase.dump()}, {"signature", ""}};
    Json receipt{{"Payload", payload.dump()}, {"Store", StoreName}, {"TransactionID", order}};
    return receipt.dump();
}

// A file that is missing or holds no JSON object gives an empty list, and entries that are not
// strings are skipped.
std::vector<std::pair<std::string, std::string>> Store::KeptReceipts() const {
    std::vector<std::pair<std::string, std::string>> kept;
    std::string error;
    auto text = DataFolder::Read(ReceiptsFile, error);
    Json json = text ? Json::parse(*text, nullptr, false) : Json();
    if (!json.is_object()) return kept;
    for (const auto& [id, receipt] : json.items())
        if (receipt.is_string()) kept.emplace_back(id, receipt.get<std::string>());
    return kept;
}

void Store::KeepReceipts() const {
    Json json = Json::object();
    // Stored receipts go in first and current ones over them, so ids outside the present product
    // list survive the rewrite and a newer receipt replaces the older one for its id.
    for (const auto& [id, receipt] : KeptReceipts())
        json[id] = receipt;
    for (const Product& product : products)
        if (product.type == ProductType::NonConsumable && !product.receipt.empty())
            json[product.id] = product.receipt;
    std::string error;
    if (!DataFolder::Write(ReceiptsFile, json.dump(2), error))
        Log::Warning("The store could not keep its receipts: {}", error);
}

} // namespace tf::engine
