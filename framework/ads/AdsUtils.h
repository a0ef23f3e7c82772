#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace tf {

// The game-wide advert service: interstitial and rewarded-video requests with their connectivity
// and readiness checks, the ad cover around them, the player's messages when something went wrong
// and the game-analytics report of each; and the rewarded-video bookkeeping: the lifetime count of
// watched videos and the free skips that the basic no-ads purchase grants, up to the configured
// number a day. It also answers, for the whole game, whether adverts are switched off.
class AdsUtils {
public:
    static constexpr const char* RVWatchedKey = "rv_watched";
    static constexpr const char* DailyRVSkipsKey = "daily_rv_skips";
    static constexpr const char* AdsDayKey = "ads_day";
    static constexpr const char* RVAtDayStartKey = "rv_at_day_start";
    static constexpr const char* BasicNoAdsId = "basic_no_ads";
    static constexpr const char* VIPNoAdsId = "vip_no_ads";
    static constexpr const char* UpgradeVIPNoAdsId = "upgrade_vip_no_ads";
    static constexpr const char* FailureTitle = "Something is wrong";

    using Action = std::function<void()>;

    // The advert times of the game's configuration, in seconds, and the free skips a day.
    struct Config {
        int FreeDailyRVVideoCount = 3;
        float FirstBannerSeconds = 300;
        float TimerBannerSessionAdFree = 60;
    };
    static void SetConfig(Config config);
    static const Config& GetConfig();

    static void ShowInterstitialAd(const std::string& placementId, Action onAdComplete, Action onAdFail,
                                   bool instant);
    static void ShowRewardedAd(const std::string& placementId, Action onAdComplete, Action onAdFail,
                               bool ignoreConfirmation);

    // On a new day of the month: the day-start count, and the day's free skips again.
    static void OnGameEnter();
    static int GetRVSkipCount();
    static void ResetRVSkipCount();
    static int GetTotalRVCount();
    static bool IsRVSkipAvailable();
    static bool IsRVFeatureAvailable();
    static bool IsBasicNoAdsActive();
    static bool IsVIPNoAdsActive();
    static bool IsNoAdsActive();

    // Purchase-result callbacks for the three no-ads products.
    static void BasicNoAdsPurchaseResult(bool isSuccess, int quantity);
    static void VIPNoAdsPurchaseResult(bool isSuccess, int quantity);
    static void UpgradeVIPNoAdsPurchaseResult(bool isSuccess, int quantity);

    // Raised with the free skips left after the one just used.
    static engine::Event<int>& onRVSkipSuccessful();
    static engine::Event<>& onRVWatched();
    static engine::Event<std::string>& onNoAdsPurchased();

private:
    static void ConfirmShowRewardedAd(const std::string& placementId, Action onAdComplete, Action onAdFail);
    static void RegisterRVWatched();
    static void ConsumeRVSkips();
    static void NoAdsPurchaseResult(const std::string& id, bool isSuccess);
    static void ShowFailure(const std::string& message);
};

} // namespace tf
