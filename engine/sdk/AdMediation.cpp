/*
 * Simulates an advert network whose results come back as events. Requests put an action in a
 * shared list through Later, and PreRender runs those that are due, so load and display results
 * arrive after the call that asked for them; closing a card raises its events directly. Initialise
 * has to succeed before banners can be created or adverts loaded, and a full-screen advert has to
 * be loaded before each show. Banners follow a path of their own, with one unit at a time and a
 * strip brought up to date every frame. Consent is read from its file when first needed.
 */
#include "engine/sdk/AdMediation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/SdkOverlay.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tf::engine {

namespace {

constexpr Color kCard = Color::Hex(0x2A3242);
constexpr Color kClose = Color::Hex(0x5B6B86);
constexpr Color kAdvertGold = Color::Hex(0xF2C14E);

const char* FormatName(bool rewarded) {
    return rewarded ? "REWARDED" : "INTER";
}

} // namespace

AdMediation& AdMediation::Current() {
    return Context::Current().System<AdMediation>();
}

void AdMediation::SetSdkKey(const std::string& key) {
    sdkKey = key;
}

void AdMediation::SetUserId(const std::string& id) {
    userId = id;
}

void AdMediation::Initialise() {
    // Calls during an attempt or after a success do nothing. A failed attempt leaves both flags
    // false, so Initialise can be called again.
    if (initialised || initialising) return;
    initialising = true;
    Later(LoadSeconds, [this] {
        initialising = false;
        // The key is read when the answer is due, so one set within the half second after
        // Initialise still counts.
        bool success = !sdkKey.empty() && !behaviour.failInitialisation;
        if (sdkKey.empty()) Log::Warning("Ad mediation: no SDK key is configured");
        initialised = success;
        onSdkInitialised.Raise(success);
    });
}

void AdMediation::SetHasUserConsent(bool consent) {
    hasUserConsent = consent;
    StoreConsent();
}

bool AdMediation::HasUserConsent() {
    // An empty optional means that consent has been neither set nor read yet. LoadConsent gives it
    // a value on every path, which the dereference below relies on.
    if (!hasUserConsent) LoadConsent();
    return *hasUserConsent;
}

void AdMediation::SetDoNotSell(bool value) {
    doNotSell = value;
    if (!hasUserConsent) LoadConsent();
    StoreConsent();
}

void AdMediation::LoadConsent() {
    // Set before reading, so a missing or unreadable file counts as no consent and is not read
    // again on the next query.
    hasUserConsent = false;
    std::string error;
    auto text = DataFolder::Read(ConsentFile, error);
    if (!text) return;
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object tests below.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    // A file that says anything else holds no consent: the player is asked again.
    if (json.is_object() && json.value("has_user_consent", nlohmann::json()).is_boolean())
        hasUserConsent = json["has_user_consent"].get<bool>();
    if (json.is_object() && json.value("do_not_sell", nlohmann::json()).is_boolean())
        doNotSell = json["do_not_sell"].get<bool>();
}

void AdMediation::StoreConsent() {
    nlohmann::json json{{"has_user_consent", *hasUserConsent}, {"do_not_sell", doNotSell}};
    std::string error;
    if (!DataFolder::Write(ConsentFile, json.dump(), error))
        Log::Warning("Ad mediation: the consent could not be kept: {}", error);
}

AdInfo AdMediation::Info(const std::string& adUnitId, const char* format, double revenue) const {
    return {adUnitId, format, NetworkName, revenue};
}

void AdMediation::Later(double seconds, std::function<void()> action) {
    // Unscaled time keeps the answers coming while timeScale is 0. A delay of 0 still waits for a
    // PreRender, and for the next frame's if asked from within an action.
    deliveries.push_back({Time::UnscaledTime() + seconds, std::move(action)});
}

void AdMediation::PreRender() {
    // Taken out first: an action may ask for more.
    double now = Time::UnscaledTime();
    // Actions due in the same frame run in the order they were asked for, not by due time.
    std::vector<Delivery> due;
    for (auto it = deliveries.begin(); it != deliveries.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = deliveries.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& delivery : due)
        delivery.action();
    // Runs after the actions, so a banner whose load completes in this frame is also drawn in it.
    UpdateBannerStrip();
    if (showing && showing->format == Format::Rewarded && rewardText) {
        double left = RewardSeconds - (now - showing->shownAt);
        // Rounding up means 4.2 s left reads "5 s" and zero is never shown. The text changes to
        // earned at the same elapsed time from which CloseAdvert grants the reward.
        rewardText->text = left > 0 ? fmt::format("Reward in {:.0f} s", std::ceil(left)) : "Reward earned";
    }
}

// Banner

void AdMediation::CreateBanner(const std::string& adUnitId) {
    if (!initialised || adUnitId.empty()) return;
    bannerUnitId = adUnitId;
    Later(LoadSeconds, [this, adUnitId] {
        if (bannerUnitId != adUnitId) return; // destroyed meanwhile
        if (behaviour.failLoads) {
            onBannerLoadFailed.Raise(adUnitId, {204, "No fill"});
            return;
        }
        bannerLoaded = true;
        onBannerLoaded.Raise(adUnitId, Info(adUnitId, "BANNER", 0));
    });
}

void AdMediation::SetBannerBackgroundColor(Color color) {
    bannerColor = color;
}

void AdMediation::ShowBanner(const std::string& adUnitId) {
    if (adUnitId.empty() || adUnitId != bannerUnitId || bannerShown) return;
    bannerShown = true;
    // Every time the strip comes up it counts as an impression.
    Later(0, [this, adUnitId] {
        if (bannerShown) onBannerRevenuePaid.Raise(adUnitId, Info(adUnitId, "BANNER", BannerRevenue));
    });
}

void AdMediation::HideBanner(const std::string& adUnitId) {
    // The banner stays loaded, so ShowBanner can bring it back without another CreateBanner.
    if (adUnitId == bannerUnitId) bannerShown = false;
}

void AdMediation::DestroyBanner(const std::string& adUnitId) {
    if (adUnitId != bannerUnitId) return;
    // Clearing the id also makes a load still under way drop its result, as that action compares
    // ids first.
    bannerUnitId.clear();
    bannerLoaded = bannerShown = false;
    if (bannerCanvas) Destroy(bannerCanvas.Get());
    bannerCanvas = nullptr;
}

bool AdMediation::IsBannerShowing() const {
    // Both flags are needed, so ShowBanner may come before the load has finished; the strip then
    // appears once it has.
    return bannerLoaded && bannerShown;
}

float AdMediation::AdaptiveBannerHeight(float width) {
    // Phones get the standard 320 x 50 strip, tablets the leaderboard's 90.
    return width >= 728 ? 90 : BannerHeightPoints;
}

void AdMediation::UpdateBannerStrip() {
    bool visible = IsBannerShowing();
    if (!visible) {
        // The canvas is only switched off, to be used again at the next show; DestroyBanner is
        // what removes it.
        if (bannerCanvas) bannerCanvas->SetActive(false);
        return;
    }
    if (!bannerCanvas) {
        Canvas& canvas = SdkOverlay::MakeCanvas("BannerCanvas", SdkOverlay::BannerOrder);
        Image& strip = SdkOverlay::Box(canvas.GetTransform(), "Banner", {0.5f, 0}, {}, {}, bannerColor);
        RectTransform& rect = strip.GetRectTransform();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 0};
        rect.pivot = {0.5f, 0};
        SdkOverlay::Label(strip.GetTransform(), "Text", {0.5f, 0.5f}, {900, 60}, {},
                          "Advert \xC2\xB7 Tickforge Test Network", 34, kAdvertGold)
            .raycastTarget = false;
        bannerCanvas = &canvas.GetGameObject();
        bannerStrip = &strip.GetGameObject();
    }
    bannerCanvas->SetActive(true);
    auto* canvas = bannerCanvas->GetComponent<Canvas>();
    auto* rect = RectTransform::Of(*bannerStrip);
    if (!canvas || !rect) return;
    // The strip is as many screen points high as the SDK reports, whatever the canvas's scale.
    float scale = std::max(canvas->ScaleFactor(), 1e-3f);
    float screenWidth = canvas->GetComponent<RectTransform>()->Size().x * scale;
    // Dividing by the scale turns points into canvas units. At scale 2, a canvas 400 units wide is
    // 800 points, which gets the 90-point strip, so the height is 45 units.
    rect->sizeDelta = {0, AdaptiveBannerHeight(screenWidth) / scale};
    rect->SetAnchoredPosition({0, 0});
    // Applied every frame, so SetBannerBackgroundColor also affects a strip already on show.
    if (auto* image = bannerStrip->GetComponent<Image>()) image->color = bannerColor;
}

// Interstitials and rewarded videos

AdMediation::Slot& AdMediation::SlotFor(const std::string& adUnitId) {
    for (Slot& slot : slots)
        if (slot.adUnitId == adUnitId) return slot;
    return slots.emplace_back(Slot{adUnitId});
}

const AdMediation::Slot* AdMediation::FindSlot(const std::string& adUnitId) const {
    for (const Slot& slot : slots)
        if (slot.adUnitId == adUnitId) return &slot;
    return nullptr;
}

void AdMediation::Load(Format format, const std::string& adUnitId) {
    if (!initialised || adUnitId.empty()) return;
    Slot& slot = SlotFor(adUnitId);
    // A repeated request is dropped without an event; the load under way, or the advert already
    // held, serves both.
    if (slot.loading || slot.ready) return;
    slot.loading = true;
    Later(LoadSeconds, [this, format, adUnitId] {
        // Looked up again by id because slots is a vector: adding another unit in the meantime may
        // have moved its elements, leaving a captured reference dangling.
        Slot& loaded = SlotFor(adUnitId);
        // Cleared before the failure event, so a listener can ask for another load straight away.
        // In the same way, ready is set before the loaded event, so a listener can show the advert
        // at once.
        loaded.loading = false;
        bool rewarded = format == Format::Rewarded;
        if (behaviour.failLoads) {
            (rewarded ? onRewardedLoadFailed : onInterstitialLoadFailed).Raise(adUnitId, {204, "No fill"});
            return;
        }
        loaded.ready = true;
        (rewarded ? onRewardedLoaded : onInterstitialLoaded)
            .Raise(adUnitId, Info(adUnitId, FormatName(rewarded), 0));
    });
}

void AdMediation::LoadInterstitial(const std::string& adUnitId) {
    Load(Format::Interstitial, adUnitId);
}

void AdMediation::LoadRewardedAd(const std::string& adUnitId) {
    Load(Format::Rewarded, adUnitId);
}

bool AdMediation::IsInterstitialReady(const std::string& adUnitId) const {
    const Slot* slot = FindSlot(adUnitId);
    return slot && slot->ready;
}

bool AdMediation::IsRewardedAdReady(const std::string& adUnitId) const {
    const Slot* slot = FindSlot(adUnitId);
    return slot && slot->ready;
}

void AdMediation::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(Format::Interstitial, adUnitId, placement);
}

void AdMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(Format::Rewarded, adUnitId, placement);
}

void AdMediation::Show(Format format, const std::string& adUnitId, const std::string& placement) {
    bool rewarded = format == Format::Rewarded;
    auto& failed = rewarded ? onRewardedDisplayFailed : onInterstitialDisplayFailed;
    // An empty id gets no slot. An unknown one gets a fresh slot that is not ready, and so fails
    // below in the same way.
    Slot* slot = adUnitId.empty() ? nullptr : &SlotFor(adUnitId);
    if (!slot || !slot->ready || showing) {
        // The capture refers to the member event, not to the local name, so it stays valid after
        // this method returns. The id is copied, since the caller's string may be gone by then.
        Later(0, [&failed, adUnitId] { failed.Raise(adUnitId, {-23, "Ad not ready to show"}); });
        return;
    }
    // A display that fails uses the advert up: the next show needs a new load.
    slot->ready = false;
    if (behaviour.failDisplays > 0) {
        // Only shows of a ready advert use up the count: with failDisplays at 2, the next two such
        // shows fail and the third displays.
        --behaviour.failDisplays;
        Later(0, [&failed, adUnitId] { failed.Raise(adUnitId, {-5001, "Display failed"}); });
        return;
    }
    // From here on any other show is refused until CloseAdvert. The time stored is what the reward
    // is measured from.
    showing = Showing{format, adUnitId, Time::UnscaledTime()};

    Canvas& canvas = SdkOverlay::MakeCanvas("AdvertCanvas", SdkOverlay::AdvertOrder);
    Transform& root = canvas.GetTransform();
    SdkOverlay::Cover(root, Color::Hex(0x0B0E14, 0.96f));
    Image& card = SdkOverlay::Box(root, "AdvertCard", {0.5f, 0.5f}, {900, 1300}, {0, 0}, kCard);
    Transform& at = card.GetTransform();
    SdkOverlay::Label(at, "Title", {0.5f, 1}, {820, 160}, {0, -120}, "ADVERT", 120, kAdvertGold).bold = true;
    SdkOverlay::Label(at, "Network", {0.5f, 0.5f}, {820, 80}, {0, 260}, NetworkName, 48);
    SdkOverlay::Label(at, "Format", {0.5f, 0.5f}, {820, 80}, {0, 160},
                      rewarded ? "Rewarded video" : "Interstitial", 48);
    SdkOverlay::Label(at, "Placement", {0.5f, 0.5f}, {820, 80}, {0, 60},
                      placement.empty() ? std::string() : "Placement: " + placement, 40,
                      Color::Hex(0xC9CED8));
    SdkOverlay::Box(at, "Picture", {0.5f, 0.5f}, {620, 420}, {0, -240}, Color::Hex(0x2BB3A3));
    SdkOverlay::Label(at, "Tagline", {0.5f, 0.5f}, {600, 200}, {0, -240}, "Your game here", 64).bold = true;
    // Null for an interstitial, which makes PreRender skip the countdown. For a rewarded card,
    // PreRender fills in the empty text.
    rewardText = rewarded ? &SdkOverlay::Label(at, "Reward", {0.5f, 0}, {820, 80}, {0, 70}, "", 44) : nullptr;
    closeButton = &SdkOverlay::PushButton(at, "CloseButton", {1, 1}, {120, 120}, {-30, -30}, "X", kClose);
    closeButton->onClick.Add([this] { CloseAdvert(); });
    advertCanvas = &canvas.GetGameObject();

    std::string id = adUnitId;
    Later(0, [this, rewarded, id] {
        double revenue = rewarded ? RewardedRevenue : InterstitialRevenue;
        AdInfo info = Info(id, FormatName(rewarded), revenue);
        (rewarded ? onRewardedDisplayed : onInterstitialDisplayed).Raise(id, info);
        (rewarded ? onRewardedRevenuePaid : onInterstitialRevenuePaid).Raise(id, info);
    });
}

bool AdMediation::IsAdvertShowing() const {
    return showing.has_value();
}

Button* AdMediation::AdvertCloseButton() const {
    return closeButton.Get();
}

void AdMediation::CloseAdvert() {
    if (!showing) return;
    // Copied because reset destroys the original. The state is cleared before any event is raised,
    // so a listener can show the next advert, if one is ready, from within it.
    Showing closed = *showing;
    showing.reset();
    if (advertCanvas) Destroy(advertCanvas.Get());
    advertCanvas = nullptr;
    bool rewarded = closed.format == Format::Rewarded;
    AdInfo info = Info(closed.adUnitId, FormatName(rewarded), 0);
    // The reward is raised before hidden, so a listener to hidden already knows whether it was
    // earned. Closing after 4.9 s earns nothing; after 5 s it does.
    if (rewarded && Time::UnscaledTime() - closed.shownAt >= RewardSeconds)
        onRewardedReceivedReward.Raise(closed.adUnitId, info);
    (rewarded ? onRewardedHidden : onInterstitialHidden).Raise(closed.adUnitId, info);
}

void AdMediation::ShowMediationDebugger() {
    // One panel at a time: further calls do nothing until its close button clears the reference.
    if (debuggerCanvas) return;
    Canvas& canvas = SdkOverlay::MakeCanvas("MediationDebugger", SdkOverlay::AdvertOrder);
    Transform& root = canvas.GetTransform();
    SdkOverlay::Cover(root, Color::Hex(0x0B0E14, 0.9f));
    Image& card = SdkOverlay::Box(root, "Card", {0.5f, 0.5f}, {900, 1000}, {}, kCard);
    Transform& at = card.GetTransform();
    SdkOverlay::Label(at, "Title", {0.5f, 1}, {820, 120}, {0, -90}, "Mediation Debugger", 64, kAdvertGold)
        .bold = true;
    auto yes = [](bool b) { return b ? "yes" : "no"; };
    // The lines are a snapshot and do not change while the panel is open. Asking for the consent
    // here may be what first reads its file.
    std::string lines = fmt::format(
        "Network: {}\nSDK key: {}\nInitialised: {}\nUser consent: {}\nDo not sell: {}\nBanner: {}",
        NetworkName, sdkKey.empty() ? "missing" : "set", yes(initialised), yes(HasUserConsent()),
        yes(doNotSell), bannerUnitId.empty() ? "none" : (IsBannerShowing() ? "showing" : "hidden"));
    SdkOverlay::Label(at, "State", {0.5f, 0.5f}, {820, 560}, {0, 20}, lines, 44);
    Ref<GameObject> self = &canvas.GetGameObject();
    SdkOverlay::PushButton(at, "CloseButton", {0.5f, 0}, {380, 130}, {0, 60}, "Close", kClose)
        .onClick.Add([this, self] {
            if (self) Destroy(self.Get());
            debuggerCanvas = nullptr;
        });
    debuggerCanvas = self;
}

} // namespace tf::engine
