/*
 * Counts play time and combines it with purchases, open panels and connectivity into a show or
 * hide order for the banner. Start restores the saved total and launches Begin, which waits for
 * the purchases to be known and then destroys the banner, reuses one already loaded or loads it.
 * Check makes the first decision; after that Update repeats Decide each frame and calls Apply on a
 * change.
 */
#include "framework/ads/BannerController.h"

#include "engine/time/Time.h"
#include "framework/ads/AdNetworkManager.h"
#include "framework/ads/AdsUtils.h"
#include "framework/dialog/DialogPanelController.h"
#include "framework/iap/IAPManager.h"
#include "framework/save/Database.h"
#include "framework/services/InternetConnectivityCheck.h"
#include "framework/ui/SceneCache.h"

namespace tf {

namespace {

// What outlives a scene's controller within one run.
struct RunState {
    bool bannerLoaded = false;
    float bannerFreeSessionTime = 0;
    float bannerFirstTime = 0;
};

RunState& Run() {
    return engine::Context::Current().Owned<RunState>();
}

} // namespace

bool BannerController::BannerLoaded() {
    return engine::Context::HasCurrent() && Run().bannerLoaded;
}

void BannerController::Start() {
    // Must come before the first Update, which writes the run's total back to Database: an
    // unrestored 0 would replace the saved seconds.
    Run().bannerFirstTime = Database::Instance().GetData(BannerFirstTimeKey, 0.0f);
    StartRoutine(Begin());
}

engine::Routine BannerController::Begin() {
    co_await engine::WaitUntil([] { return IAPManager::Instance().IAPInitialized(); });
    auto& ads = AdNetworkManager::Instance();
    if (AdsUtils::IsNoAdsActive()) {
        ads.HideBanner();
        ads.DestroyBanner();
        bannerDestroyed = true;
        co_return;
    }
    if (Run().bannerLoaded) {
        Check();
        co_return;
    }
    // Subscribed before LoadBanner so that a load finishing at once is not missed.
    loaded = ads.onBannerLoadedEventCallback.Add([ref = engine::Ref<BannerController>(this)] {
        Run().bannerLoaded = true;
        if (ref) ref->Check();
    });
    ads.LoadBanner();
}

void BannerController::Check() {
    BannerHide = Decide();
    Apply();
    executeBannerCheck = true;
}

void BannerController::Update() {
    if (bannerDestroyed) return;
    RunState& run = Run();
    float dt = engine::Time::DeltaTime();
    run.bannerFreeSessionTime += dt;
    run.bannerFirstTime += dt;
    Database::Instance().SetData(BannerFirstTimeKey, run.bannerFirstTime, true);
    if (!executeBannerCheck) return;
    bool hide = Decide();
    if (hide == BannerHide) return;
    BannerHide = hide;
    Apply();
}

bool BannerController::Decide() const {
    if (bannerDestroyed || AdsUtils::IsBasicNoAdsActive() || AdsUtils::IsVIPNoAdsActive()) return true;
    if (SceneCache::Instance().HideBanner()) return true;
    if (DialogPanelController* dialog = DialogPanelController::Instance(); dialog && dialog->IsActive())
        return true;
    InternetConnectivityCheck* checker = InternetConnectivityCheck::Instance();
    // Without a checker the banner is not held back.
    if (checker && !checker->IsAvailable()) return true;
    const RunState& run = Run();
    const AdsUtils::Config& config = AdsUtils::GetConfig();
    // Both limits must be reached: with the defaults, a saved total of 400 seconds still waits for
    // 60 in this run, while a first run waits for 300.
    return run.bannerFreeSessionTime < config.TimerBannerSessionAdFree ||
           run.bannerFirstTime < config.FirstBannerSeconds;
}

void BannerController::Apply() {
    auto& ads = AdNetworkManager::Instance();
    BannerHide ? ads.HideBanner() : ads.ShowBanner();
}

} // namespace tf
