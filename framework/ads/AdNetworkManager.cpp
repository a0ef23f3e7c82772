/*
 * Starts the ad SDK, passes its events on to the game and settles each interstitial or rewarded
 * show through callbacks. Inititalise asks for the start; only when the SDK reports success are
 * the ad handlers connected and the first ads loaded. A show stores its callbacks with Begin, and
 * later SDK events end it through Complete or Cancel. Both kinds of show share that one pair of
 * callbacks and one attempt counter. An empty ad unit id switches its kind of ad off.
 */
#include "framework/ads/AdNetworkManager.h"

#include "engine/storage/DeviceId.h"
#include "framework/analytics/AnalyticsManager.h"

namespace tf {

namespace {

engine::AdMediation& Sdk() {
    return engine::AdMediation::Current();
}

} // namespace

void AdNetworkManager::Initialize() {
    LoadConfigAsset("AdNetworkManager", Settings);
}

AdNetworkManager& AdNetworkManager::Inititalise() {
    // Repeated calls are harmless: with the SDK started or a start pending, nothing is done.
    if (Sdk().IsInitialised() || waitingCallback) return *this;
    currentAttempt = 0;
    waitingCallback = true;
    // The flag and the handler are set before Initialise, so even a result reported during that
    // call is received and clears the flag.
    sdkInitialised = Sdk().onSdkInitialised.Add([this](bool success) { OnSDKInitilised(success); });
    Sdk().SetSdkKey(Settings.AdSdkKey);
    Sdk().SetUserId(engine::DeviceId::Get());
    Sdk().Initialise();
    return *this;
}

AdNetworkManager& AdNetworkManager::SetConsent(bool consent) {
    Sdk().SetHasUserConsent(consent);
    Sdk().SetDoNotSell(!consent);
    return *this;
}

void AdNetworkManager::OnSDKInitilised(bool success) {
    // Cleared whatever the result, since Inititalise refuses to start while it is set.
    waitingCallback = false;
    sdkInitialised.Disconnect();
    if (!success) return; // the next scene's start tries again
    // Handlers are connected before the loads below, so the first loaded or failed event already
    // finds them.
    InitInterstitials();
    InitRewardedVideo();
    LoadBanner();
    LoadInterstitial();
    LoadRewardedAd();
    auto revenue = [](const std::string&, const engine::AdInfo& info) {
        AnalyticsManager::Instance().SendAdRevenuePaidEventAnalytics(info);
    };
    for (auto* event : {&Sdk().onInterstitialRevenuePaid, &Sdk().onRewardedRevenuePaid,
                        &Sdk().onBannerRevenuePaid, &Sdk().onMRecRevenuePaid})
        connections.emplace_back(event->Add(revenue));
    // Banners log their impression when revenue is paid; interstitials and rewarded videos log
    // theirs when displayed.
    connections.emplace_back(
        Sdk().onBannerRevenuePaid.Add([](const std::string&, const engine::AdInfo& info) {
            AnalyticsManager::Instance().LogAttributionAdImpressionEvent(info);
        }));
}

// Banner

void AdNetworkManager::LoadBanner() {
    const std::string& id = Settings.AndroidAdBannerId;
    if (id.empty()) return;
    DropBannerHandlers();
    bannerLoaded = Sdk().onBannerLoaded.Add(
        [this](const std::string&, const engine::AdInfo&) { OnBannerLoadedEvent(); });
    bannerFailed = Sdk().onBannerLoadFailed.Add(
        [this](const std::string&, const engine::AdErrorInfo&) { OnBannerFailedEvent(); });
    Sdk().CreateBanner(id);
}

void AdNetworkManager::DropBannerHandlers() {
    bannerLoaded.Disconnect();
    bannerFailed.Disconnect();
}

void AdNetworkManager::OnBannerLoadedEvent() {
    // Dropped first: one load reports one result, and later banner events go unheard until the
    // next LoadBanner.
    DropBannerHandlers();
    onBannerLoadedEventCallback.Raise();
    onBannerLoadedEventCallback.Clear();
    onBannerFailedEventCallback.Clear();
}

void AdNetworkManager::OnBannerFailedEvent() {
    DropBannerHandlers();
    onBannerFailedEventCallback.Raise();
    // The listeners for the other outcome go too, or they would answer for a later load.
    onBannerLoadedEventCallback.Clear();
    onBannerFailedEventCallback.Clear();
}

void AdNetworkManager::ShowBanner() {
    if (Settings.AndroidAdBannerId.empty()) return;
    Sdk().SetBannerBackgroundColor(engine::Color{0, 0, 0, 1});
    Sdk().ShowBanner(Settings.AndroidAdBannerId);
}

void AdNetworkManager::HideBanner() {
    if (!Settings.AndroidAdBannerId.empty()) Sdk().HideBanner(Settings.AndroidAdBannerId);
}

void AdNetworkManager::DestroyBanner() {
    if (!Settings.AndroidAdBannerId.empty()) Sdk().DestroyBanner(Settings.AndroidAdBannerId);
}

// The pending show

void AdNetworkManager::Begin(Callback complete, Callback cancel) {
    currentAttempt = 0;
    onAdCompleteCallback = std::move(complete);
    onAdCancelCallback = std::move(cancel);
}

void AdNetworkManager::Complete() {
    // Taken out before the call, so the callback may start another show without its new callbacks
    // being wiped afterwards, and a second event finds nothing to call.
    auto complete = std::exchange(onAdCompleteCallback, nullptr);
    onAdCancelCallback = nullptr;
    if (complete) complete();
}

// Does nothing once Complete has run, which lets the hidden events call it without checking how
// the show ended.
void AdNetworkManager::Cancel() {
    auto cancel = std::exchange(onAdCancelCallback, nullptr);
    onAdCompleteCallback = nullptr;
    if (cancel) cancel();
}

void AdNetworkManager::OnDisplayFailed(const std::function<void()>& reload,
                                       const std::function<void()>& fail) {
    // Counted from the last Begin: with a limit of 5, the first four failures load again and the
    // fifth calls fail.
    if (++currentAttempt < Settings.RetryAttemptBeforeFail)
        reload(); // the show itself is not repeated; the callbacks wait
    else
        fail();
}

// Interstitials

void AdNetworkManager::InitInterstitials() {
    const std::string& id = Settings.AndroidAdInterstitialId;
    if (id.empty()) return;
    auto& sdk = Sdk();
    // Ends a show that is still waiting, for a failed load as well as for the last failed display;
    // with none waiting, only the event is raised.
    auto onFailedLoad = [this] {
        onInterstitialLoadFailedEventCallback.Raise();
        Cancel();
    };
    connections.emplace_back(
        sdk.onInterstitialLoaded.Add([this](auto&&, auto&&) { onInterstitialLoadedEventCallback.Raise(); }));
    connections.emplace_back(
        sdk.onInterstitialLoadFailed.Add([onFailedLoad](auto&&, auto&&) { onFailedLoad(); }));
    connections.emplace_back(
        sdk.onInterstitialDisplayed.Add([this](const std::string&, const engine::AdInfo& info) {
            onInterstitialDisplayedEventCallback.Raise();
            // An interstitial completes when it shows, not when it closes.
            Complete();
            AnalyticsManager::Instance().LogAttributionAdImpressionEvent(info);
        }));
    connections.emplace_back(sdk.onInterstitialClicked.Add(
        [this](auto&&, auto&&) { onInterstitialClickedEventCallback.Raise(); }));
    connections.emplace_back(sdk.onInterstitialHidden.Add([this](auto&&, auto&&) {
        onInterstitialHiddenEventCallback.Raise();
        // Usually finds nothing, as the display has completed the show; it settles one whose
        // displayed event never came.
        Cancel();
        // The shown ad is used up, so the next one is fetched now.
        LoadInterstitial();
    }));
    connections.emplace_back(sdk.onInterstitialDisplayFailed.Add([this, onFailedLoad](auto&&, auto&&) {
        OnDisplayFailed([this] { LoadInterstitial(); }, onFailedLoad);
    }));
}

void AdNetworkManager::LoadInterstitial() {
    if (!Settings.AndroidAdInterstitialId.empty()) Sdk().LoadInterstitial(Settings.AndroidAdInterstitialId);
}

bool AdNetworkManager::IsInterstitialReady() const {
    return !Settings.AndroidAdInterstitialId.empty() &&
           Sdk().IsInterstitialReady(Settings.AndroidAdInterstitialId);
}

void AdNetworkManager::ShowInterstitial(const std::string& placementId, Callback complete, Callback cancel) {
    // Without an ad the caller is cancelled at once, and the load started here serves a later
    // show. Begin is not reached, so stored callbacks and the counter stay as they are.
    if (!IsInterstitialReady()) {
        LoadInterstitial();
        if (cancel) cancel();
        return;
    }
    // Stored before the SDK is asked to show, so an event raised during that call finds them.
    Begin(std::move(complete), std::move(cancel));
    Sdk().ShowInterstitial(Settings.AndroidAdInterstitialId, placementId);
    AnalyticsManager::Instance().SendInterView(placementId);
}

// Rewarded videos

void AdNetworkManager::InitRewardedVideo() {
    const std::string& id = Settings.AndroidAdRewardedVideoId;
    if (id.empty()) return;
    auto& sdk = Sdk();
    auto onFailedLoad = [this] {
        onRewardedAdLoadFailedEventCallback.Raise();
        Cancel();
    };
    connections.emplace_back(
        sdk.onRewardedLoaded.Add([this](auto&&, auto&&) { onRewardedAdLoadedEventCallback.Raise(); }));
    connections.emplace_back(
        sdk.onRewardedLoadFailed.Add([onFailedLoad](auto&&, auto&&) { onFailedLoad(); }));
    // Unlike an interstitial, a displayed video completes nothing; that waits for the reward.
    connections.emplace_back(
        sdk.onRewardedDisplayed.Add([this](const std::string&, const engine::AdInfo& info) {
            onRewardedAdDisplayedEventCallback.Raise();
            AnalyticsManager::Instance().LogAttributionAdImpressionEvent(info);
        }));
    connections.emplace_back(
        sdk.onRewardedClicked.Add([this](auto&&, auto&&) { onRewardedAdClickedEventCallback.Raise(); }));
    // Only passes the event to the game; the analytics side is connected in OnSDKInitilised.
    connections.emplace_back(sdk.onRewardedRevenuePaid.Add(
        [this](auto&&, auto&&) { onRewardedAdRevenuePaidEventCallback.Raise(); }));
    connections.emplace_back(sdk.onRewardedReceivedReward.Add([this](auto&&, auto&&) {
        onRewardedAdReceivedRewardEventCallback.Raise();
        Complete();
    }));
    // Still pending only when no reward came: the player closed the video early.
    connections.emplace_back(sdk.onRewardedHidden.Add([this](auto&&, auto&&) {
        onRewardedAdHiddenEventCallback.Raise();
        Cancel();
        LoadRewardedAd();
    }));
    connections.emplace_back(sdk.onRewardedDisplayFailed.Add([this, onFailedLoad](auto&&, auto&&) {
        // Each retry only loads a new video; when the attempts run out, the load-failed event is
        // raised and the show cancelled.
        OnDisplayFailed([this] { LoadRewardedAd(); }, onFailedLoad);
    }));
}

void AdNetworkManager::LoadRewardedAd() {
    if (!Settings.AndroidAdRewardedVideoId.empty()) Sdk().LoadRewardedAd(Settings.AndroidAdRewardedVideoId);
}

bool AdNetworkManager::IsRewardedVideoReady() const {
    return !Settings.AndroidAdRewardedVideoId.empty() &&
           Sdk().IsRewardedAdReady(Settings.AndroidAdRewardedVideoId);
}

void AdNetworkManager::ShowRewarded(const std::string& placementId, Callback complete, Callback cancel) {
    // Same order as for interstitials: load for later, cancel and leave, or store the callbacks
    // and then show.
    if (!IsRewardedVideoReady()) {
        LoadRewardedAd();
        if (cancel) cancel();
        return;
    }
    Begin(std::move(complete), std::move(cancel));
    Sdk().ShowRewardedAd(Settings.AndroidAdRewardedVideoId, placementId);
    AnalyticsManager::Instance().SendRVView(placementId);
}

} // namespace tf
