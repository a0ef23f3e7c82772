#pragma once

#include "engine/core/Context.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tf::engine {

// What the network reports of an advert with its events.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat; // "BANNER", "INTER", "REWARDED"
    std::string NetworkName;
    double Revenue = 0; // US dollars
};

struct AdErrorInfo {
    int Code = 0;
    std::string Message;
};

// The ad mediation SDK, standing in for a real one: a test network that loads its adverts half a
// second after being asked, shows the banner as a strip at the bottom of the screen and interstitials
// and rewarded videos as full-screen cards with a close button, and pays a fixed revenue for every
// impression. A rewarded card rewards the player once it has been up for RewardSeconds. The player's
// consent is kept in the data folder, as the SDK keeps it on the device. Events arrive on the main
// thread, before the frame is drawn; every one carries the ad unit id it is about.
//
// The SDK key and the ad unit ids are secrets of the publisher's account: the stand-in keeps them and
// never logs or shows them.
class AdMediation : public EngineSystem {
public:
    static constexpr const char* ConsentFile = "ad_mediation.json";
    static constexpr const char* NetworkName = "Tickforge Test Network";
    static constexpr double LoadSeconds = 0.5;
    static constexpr double RewardSeconds = 5;
    static constexpr float BannerHeightPoints = 50;
    static constexpr double BannerRevenue = 0.001;
    static constexpr double InterstitialRevenue = 0.02;
    static constexpr double RewardedRevenue = 0.05;

    using AdEvent = Event<std::string, AdInfo>;
    using AdFailure = Event<std::string, AdErrorInfo>;

    // The running engine's SDK.
    static AdMediation& Current();

    void SetSdkKey(const std::string& key);
    void SetUserId(const std::string& id);
    // Answers with onSdkInitialised (the success flag) on a later frame; fails without an SDK key.
    void Initialise();
    bool IsInitialised() const { return initialised; }
    Event<bool> onSdkInitialised;

    void SetHasUserConsent(bool consent);
    bool HasUserConsent();
    void SetDoNotSell(bool doNotSell);

    void CreateBanner(const std::string& adUnitId);
    void SetBannerBackgroundColor(Color color);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void DestroyBanner(const std::string& adUnitId);
    bool IsBannerShowing() const;
    // The banner's height in density-independent points for a screen this wide.
    static float AdaptiveBannerHeight(float width);

    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement);
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement);

    // The SDK's own screen about its state; it names no key or id.
    void ShowMediationDebugger();

    // The full-screen card on show, and its close button, as the player sees them.
    bool IsAdvertShowing() const;
    Button* AdvertCloseButton() const;

    AdEvent onBannerLoaded, onBannerRevenuePaid;
    AdFailure onBannerLoadFailed;
    AdEvent onInterstitialLoaded, onInterstitialDisplayed, onInterstitialClicked, onInterstitialHidden,
        onInterstitialRevenuePaid;
    AdFailure onInterstitialLoadFailed, onInterstitialDisplayFailed;
    AdEvent onRewardedLoaded, onRewardedDisplayed, onRewardedClicked, onRewardedHidden, onRewardedRevenuePaid,
        onRewardedReceivedReward;
    AdFailure onRewardedLoadFailed, onRewardedDisplayFailed;
    AdEvent onMRecRevenuePaid;

    // How the test network behaves, for tests of what the game does when it misbehaves.
    struct Behaviour {
        bool failInitialisation = false;
        bool failLoads = false;
        int failDisplays = 0; // the next shows that fail to display
    } behaviour;

    void PreRender() override;

private:
    enum class Format { Interstitial, Rewarded };
    struct Slot {
        std::string adUnitId;
        bool loading = false;
        bool ready = false;
    };
    struct Showing {
        Format format;
        std::string adUnitId;
        double shownAt = 0;
        bool rewarded = false;
    };

    void Later(double seconds, std::function<void()> action);
    // Interstitials and rewarded videos have ad units of their own, so the id says which.
    Slot& SlotFor(const std::string& adUnitId);
    const Slot* FindSlot(const std::string& adUnitId) const;
    void Load(Format format, const std::string& adUnitId);
    void Show(Format format, const std::string& adUnitId, const std::string& placement);
    void CloseAdvert();
    void UpdateBannerStrip();
    void LoadConsent();
    void StoreConsent();
    AdInfo Info(const std::string& adUnitId, const char* format, double revenue) const;

    std::string sdkKey;
    std::string userId;
    bool initialised = false;
    bool initialising = false;
    std::optional<bool> hasUserConsent;
    bool doNotSell = false;

    struct Delivery {
        double due;
        std::function<void()> action;
    };
    std::vector<Delivery> deliveries;
    std::vector<Slot> slots;

    std::string bannerUnitId;
    bool bannerLoaded = false;
    bool bannerShown = false;
    Color bannerColor = Color::Black();
    Ref<GameObject> bannerCanvas;
    Ref<GameObject> bannerStrip;

    std::optional<Showing> showing;
    Ref<GameObject> advertCanvas;
    Ref<Text> rewardText;
    Ref<Button> closeButton;
    Ref<GameObject> debuggerCanvas;
};

} // namespace tf::engine
