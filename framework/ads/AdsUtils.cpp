/*
 * Takes an advert request from its connectivity check to the result callback and the analytics
 * report, and keeps the counts of watched videos and free skips in Database. A rewarded request
 * passes through RVConfirmationPanel unless the caller bypasses it or none exists;
 * ConfirmShowRewardedAd then either spends a free skip or covers the screen and asks
 * AdNetworkManager for the video. An interstitial makes its checks first and covers the screen
 * afterwards. Both formats use DisplayFailed for a show that the adapter cancels. OnGameEnter has
 * to be called for a new day's skips to be granted. Ownership is asked of IAPManager on each call,
 * so no purchase state is cached here.
 */
#include "framework/ads/AdsUtils.h"

#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/sdk/GameAnalytics.h"
#include "framework/ads/AdNetworkManager.h"
#include "framework/ads/RVConfirmationPanel.h"
#include "framework/iap/IAPManager.h"
#include "framework/save/Database.h"
#include "framework/save/PlayerData.h"
#include "framework/services/InternetConnectivityCheck.h"
#include "framework/ui/ConfirmationPanel.h"
#include "framework/ui/LoadingScreen.h"

#include <algorithm>
#include <chrono>

namespace tf {

namespace {

using engine::GameAnalytics;

constexpr const char* kSdkName = "unknown";
constexpr const char* kDisplayFailed = "The Ad failed to display";

// Of the running engine, so a new engine (a test's) starts with no subscriber.
struct Events {
    engine::Event<int> rvSkipSuccessful;
    engine::Event<> rvWatched;
    engine::Event<std::string> noAdsPurchased;
};

Events& Shared() {
    return engine::Context::Current().Owned<Events>();
}

// Lives for the whole process, unlike the events above, so a config set under one engine still
// applies under the next.
AdsUtils::Config& Configured() {
    static AdsUtils::Config config;
    return config;
}

void Report(GameAnalytics::AdAction action, GameAnalytics::AdType type, const std::string& placementId) {
    GameAnalytics::NewAdEvent(action, type, kSdkName, placementId);
}

// Without a checker the device is taken to be offline: no advert can be fetched.
bool Connected() {
    InternetConnectivityCheck* checker = InternetConnectivityCheck::Instance();
    return checker && checker->IsAvailable();
}

void Ping() {
    if (InternetConnectivityCheck* checker = InternetConnectivityCheck::Instance()) checker->StartPing();
}

// What the adapter's cancel of a show does, for either format.
AdsUtils::Action DisplayFailed(const std::string& placementId, AdsUtils::Action onAdFail,
                               GameAnalytics::AdType type) {
    // The id arrives by reference and is copied into the closure, which outlives this call.
    return [placementId, onAdFail = std::move(onAdFail), type] {
        if (ConfirmationPanel* panel = ConfirmationPanel::Instance())
            panel->Show(AdsUtils::FailureTitle, kDisplayFailed, nullptr);
        if (onAdFail) onAdFail();
        Report(GameAnalytics::AdAction::FailedShow, type, placementId);
    };
}

int DayOfMonth() {
    using namespace std::chrono;
    // The offset is added before flooring so that the day turns at local midnight: 23:30 on the
    // 31st with an offset of one hour becomes 00:30 on the 1st, which gives 1.
    auto local = floor<days>(engine::Clock::Now() + engine::Clock::LocalOffset());
    return static_cast<int>(static_cast<unsigned>(year_month_day(local).day()));
}

bool Owns(const char* id) {
    return IAPManager::Instance().IsNonConsumablePurchased(id);
}

} // namespace

void AdsUtils::SetConfig(Config config) {
    Configured() = config;
}

const AdsUtils::Config& AdsUtils::GetConfig() {
    return Configured();
}

engine::Event<int>& AdsUtils::onRVSkipSuccessful() {
    return Shared().rvSkipSuccessful;
}

engine::Event<>& AdsUtils::onRVWatched() {
    return Shared().rvWatched;
}

engine::Event<std::string>& AdsUtils::onNoAdsPurchased() {
    return Shared().noAdsPurchased;
}

void AdsUtils::ShowFailure(const std::string& message) {
    if (ConfirmationPanel* panel = ConfirmationPanel::Instance()) panel->Show(FailureTitle, message, nullptr);
}

void AdsUtils::ShowInterstitialAd(const std::string& placementId, Action onAdComplete, Action onAdFail,
                                  bool instant) {
    auto type = GameAnalytics::AdType::Interstitial;
    if (!Connected()) {
        Ping();
        if (onAdFail) onAdFail();
        Report(GameAnalytics::AdAction::FailedShow, type, placementId);
        return;
    }
    // Before the readiness test: an attempt that finds nothing ready restarts the interval too.
    PlayerData::ResetAdFreeInterval();
    PlayerData::Save();
    auto& ads = AdNetworkManager::Instance();
    if (!ads.IsInterstitialReady()) {
        // Starts a load for a later request; this one fails at once instead of waiting for it.
        ads.LoadInterstitial();
        if (onAdFail) onAdFail();
        Report(GameAnalytics::AdAction::FailedShow, type, placementId);
        return;
    }
    // Runs either directly or from the cover's callback, possibly after this function has
    // returned, so everything it uses is captured by value.
    auto show = [placementId, onAdComplete, onAdFail, type] {
        AdNetworkManager::Instance().ShowInterstitial(
            placementId,
            [placementId, onAdComplete, type] {
                if (onAdComplete) onAdComplete();
                Report(GameAnalytics::AdAction::Show, type, placementId);
            },
            DisplayFailed(placementId, onAdFail, type));
    };
    LoadingScreen* cover = LoadingScreen::Instance();
    if (instant || !cover) {
        show();
        return;
    }
    // The callback tests this reference because the cover may be gone by the time it runs.
    engine::Ref<LoadingScreen> covering = cover;
    cover->FadeAd(
        true,
        [covering, show] {
            if (covering) covering->FadeAd(false, nullptr, 0.5f, 2);
            show();
        },
        0.5f, 0.2f);
}

// Declining in the panel runs neither callback: the second argument of Show is null, so a caller
// must not count on onAdFail to learn of a No.
void AdsUtils::ShowRewardedAd(const std::string& placementId, Action onAdComplete, Action onAdFail,
                              bool ignoreConfirmation) {
    RVConfirmationPanel* panel = RVConfirmationPanel::Instance();
    if (ignoreConfirmation || !panel) {
        ConfirmShowRewardedAd(placementId, std::move(onAdComplete), std::move(onAdFail));
        return;
    }
    panel->Show(
        [placementId, onAdComplete, onAdFail] { ConfirmShowRewardedAd(placementId, onAdComplete, onAdFail); },
        nullptr);
}

void AdsUtils::ConfirmShowRewardedAd(const std::string& placementId, Action onAdComplete, Action onAdFail) {
    // A basic owner with skips left gets the reward with no video, cover or connection check. The
    // skip is spent and the view counted before any listener runs; with 3 skips left, 2 is stored
    // and then read back for onRVSkipSuccessful.
    if (IsBasicNoAdsActive() && GetRVSkipCount() > 0) {
        ConsumeRVSkips();
        RegisterRVWatched();
        onRVWatched().Raise();
        if (onAdComplete) onAdComplete();
        onRVSkipSuccessful().Raise(GetRVSkipCount());
        return;
    }
    auto type = GameAnalytics::AdType::RewardedVideo;
    // Connection, readiness and the cover are looked up inside the closure, so they reflect the
    // moment the fade calls back, not the moment of the request.
    auto afterCover = [placementId, onAdComplete, onAdFail, type] {
        PlayerData::Save();
        LoadingScreen* cover = LoadingScreen::Instance();
        auto& ads = AdNetworkManager::Instance();
        // Read once so that the branch taken and the message shown agree.
        bool connected = Connected();
        if (connected && ads.IsRewardedVideoReady()) {
            // Restarted here only when a video is ready, whereas ShowInterstitialAd restarts it
            // before its readiness test.
            PlayerData::ResetAdFreeInterval();
            if (cover) cover->FadeAd(false, nullptr, 0.5f, 2);
            ads.ShowRewarded(
                placementId,
                [placementId, onAdComplete, type] {
                    // The count comes first, then the event, then the reward, so an onRVWatched
                    // subscriber already reads the raised total.
                    RegisterRVWatched();
                    onRVWatched().Raise();
                    if (onAdComplete) onAdComplete();
                    Report(GameAnalytics::AdAction::Show, type, placementId);
                },
                DisplayFailed(placementId, onAdFail, type));
            return;
        }
        std::string message;
        if (connected) {
            ads.LoadRewardedAd();
            message = "Retry soon";
        } else {
            Ping();
            message = "Check your internet connection";
        }
        ShowFailure(message);
        // With a cover, onAdFail is handed to the fade-out instead of being called here; without
        // one it runs directly, before the report.
        if (cover)
            cover->FadeAd(false, onAdFail, 0.5f, 0.2f);
        else if (onAdFail)
            onAdFail();
        Report(GameAnalytics::AdAction::FailedShow, type, placementId);
    };
    if (LoadingScreen* cover = LoadingScreen::Instance())
        cover->FadeAd(true, afterCover, 0.5f, 0.2f);
    else
        afterCover();
}

void AdsUtils::OnGameEnter() {
    auto& database = Database::Instance();
    int today = DayOfMonth();
    // Days run from 1 to 31, so the default of 0 makes the first run count as a new day.
    if (database.GetData(AdsDayKey, 0) == today) return;
    database.SetData(RVAtDayStartKey, GetTotalRVCount(), true);
    database.SetData(AdsDayKey, today, true);
    // The skips are a day's allowance: a new day gives them again.
    ResetRVSkipCount();
}

// Until a count has been stored, the configured allowance is the answer.
int AdsUtils::GetRVSkipCount() {
    return Database::Instance().GetData(DailyRVSkipsKey, GetConfig().FreeDailyRVVideoCount);
}

// Replaces what is left rather than adding to it, so unused skips do not carry over: with the
// default config, 2 left become 3, not 5.
void AdsUtils::ResetRVSkipCount() {
    Database::Instance().SetData(DailyRVSkipsKey, GetConfig().FreeDailyRVVideoCount, true);
}

int AdsUtils::GetTotalRVCount() {
    return Database::Instance().GetData(RVWatchedKey, 0);
}

// Runs for a completed video and for a used skip alike, so the total includes skips.
void AdsUtils::RegisterRVWatched() {
    Database::Instance().SetData(RVWatchedKey, GetTotalRVCount() + 1, true);
}

// The lower bound keeps the stored count from going negative: 0 stays 0.
void AdsUtils::ConsumeRVSkips() {
    Database::Instance().SetData(DailyRVSkipsKey, std::max(0, GetRVSkipCount() - 1), true);
}

bool AdsUtils::IsRVSkipAvailable() {
    return IsBasicNoAdsActive() && GetRVSkipCount() > 0;
}

// A basic owner keeps rewarded videos, with the free skips on top; a VIP purchase turns the
// feature off.
bool AdsUtils::IsRVFeatureAvailable() {
    return !IsVIPNoAdsActive();
}

bool AdsUtils::IsBasicNoAdsActive() {
    return Owns(BasicNoAdsId);
}

// Either of the two products is enough.
bool AdsUtils::IsVIPNoAdsActive() {
    return Owns(VIPNoAdsId) || Owns(UpgradeVIPNoAdsId);
}

bool AdsUtils::IsNoAdsActive() {
    return IsBasicNoAdsActive() || IsVIPNoAdsActive();
}

// The id tells subscribers which product was bought; a failed purchase raises nothing.
void AdsUtils::NoAdsPurchaseResult(const std::string& id, bool isSuccess) {
    if (isSuccess) onNoAdsPurchased().Raise(id);
}

void AdsUtils::BasicNoAdsPurchaseResult(bool isSuccess, int) {
    NoAdsPurchaseResult(BasicNoAdsId, isSuccess);
}

void AdsUtils::VIPNoAdsPurchaseResult(bool isSuccess, int) {
    NoAdsPurchaseResult(VIPNoAdsId, isSuccess);
}

void AdsUtils::UpgradeVIPNoAdsPurchaseResult(bool isSuccess, int) {
    NoAdsPurchaseResult(UpgradeVIPNoAdsId, isSuccess);
}

} // namespace tf
