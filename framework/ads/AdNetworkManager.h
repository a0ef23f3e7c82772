#pragma once

#include "engine/core/Event.h"
#include "engine/sdk/AdMediation.h"
#include "framework/core/ConfigAsset.h"
#include "framework/core/Singleton.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace tf {

// The ad network's settings, resources/config/AdNetworkManager.json. The SDK key and the ad unit ids
// belong to the publisher's account: they are read from here only, and never logged or shown.
struct AdNetworkSettings {
    std::string AdSdkKey;
    std::string AndroidAdBannerId;
    std::string AndroidAdInterstitialId;
    std::string AndroidAdRewardedVideoId;
    std::string iOSAdBannerId;
    std::string iOSAdInterstitialId;
    std::string iOSAdRewardedVideoId;
    int RetryAttemptBeforeFail = 5;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(AdNetworkSettings, AdSdkKey, AndroidAdBannerId, AndroidAdInterstitialId,
                                   AndroidAdRewardedVideoId, iOSAdBannerId, iOSAdInterstitialId,
                                   iOSAdRewardedVideoId, RetryAttemptBeforeFail)

// The game's only contact with the ad mediation SDK: it initialises it, passes the consent, runs the
// banner, and turns the SDK's many events of a show into one completion and one cancel callback, each
// called at most once and never both. A failed display is retried with new loads a bounded number of
// times. Revenue and impressions go to the analytics manager.
class AdNetworkManager : public Singleton<AdNetworkManager> {
public:
    using Callback = std::function<void()>;

    AdNetworkSettings Settings;

    AdNetworkManager& Inititalise();
    AdNetworkManager& SetConsent(bool consent);

    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();

    void LoadInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial(const std::string& placementId, Callback onAdCompleteCallback,
                          Callback onAdCancelCallback);
    void LoadRewardedAd();
    bool IsRewardedVideoReady() const;
    void ShowRewarded(const std::string& placementId, Callback onAdCompleteCallback,
                      Callback onAdCancelCallback);

    bool IsWaitingForSdk() const { return waitingCallback; }

    // One banner load each: cleared after its first loaded or failed event.
    engine::Event<> onBannerLoadedEventCallback, onBannerFailedEventCallback;
    engine::Event<> onInterstitialLoadedEventCallback, onInterstitialLoadFailedEventCallback,
        onInterstitialDisplayedEventCallback, onInterstitialClickedEventCallback,
        onInterstitialHiddenEventCallback;
    engine::Event<> onRewardedAdLoadedEventCallback, onRewardedAdLoadFailedEventCallback,
        onRewardedAdDisplayedEventCallback, onRewardedAdClickedEventCallback,
        onRewardedAdRevenuePaidEventCallback, onRewardedAdHiddenEventCallback,
        onRewardedAdReceivedRewardEventCallback;

protected:
    void Initialize() override;

private:
    void OnSDKInitilised(bool success);
    void InitInterstitials();
    void InitRewardedVideo();
    void OnBannerLoadedEvent();
    void OnBannerFailedEvent();
    void DropBannerHandlers();
    void Begin(Callback complete, Callback cancel);
    void Complete();
    void Cancel();
    void OnDisplayFailed(const std::function<void()>& reload, const std::function<void()>& fail);

    int currentAttempt = 0;
    Callback onAdCompleteCallback;
    Callback onAdCancelCallback;
    bool waitingCallback = false;
    engine::ScopedConnection sdkInitialised;
    engine::ScopedConnection bannerLoaded, bannerFailed;
    std::vector<engine::ScopedConnection> connections;
};

} // namespace tf
