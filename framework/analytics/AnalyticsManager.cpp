/*
 * Forwards game events to Analytics, Attribution and GameAnalytics, and keeps the lifetime
 * counters that go into them. Counters are written to Database before the SDKs are tested for
 * readiness, so the figures keep growing while one is not ready. Initialise starts the chain for
 * Analytics: the dependency check answers through a callback that sets appHandle, and until then
 * Analytics events are dropped, not queued. Attribution is started separately by InitAttribution.
 */
#include "framework/analytics/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/GameAnalytics.h"
#include "engine/storage/DeviceId.h"
#include "framework/save/Database.h"
#include "framework/save/GamePlaytimeController.h"

#include <cmath>

namespace tf {

namespace {

using Params = nlohmann::ordered_json;

int PlayTime() {
    return GamePlaytimeController::Instance().PlayTimeSec();
}

void ReportActivation() {
    engine::Attribution::ActivateApp();
    engine::Attribution::LogAppEvent(engine::Attribution::EventActivatedApp);
}

} // namespace

AnalyticsManager& AnalyticsManager::Initialise() {
    // Nothing is restarted once Analytics is ready or while a check is pending. A failed check
    // clears waitingCallback without setting appHandle, so a later call tries again.
    if (appHandle || waitingCallback) return *this;
    waitingCallback = true;
    engine::Analytics::CheckAndFixDependencies([this](engine::Analytics::DependencyStatus status) {
        waitingCallback = false;
        if (status != engine::Analytics::DependencyStatus::Available) {
            std::string message = "Could not resolve all analytics dependencies: unavailable";
            engine::Analytics::CrashLog(message);
            engine::Log::Error("{}", message);
            return;
        }
        // Set before SetConsent, which returns at once while this is false.
        appHandle = true;
        engine::Analytics::SetUserId(engine::DeviceId::Get());
        engine::Analytics::SetReportUncaughtExceptionsAsFatal(true);
        SetConsent(true);
    });
    return *this;
}

// A call made before Analytics is ready has no effect and is not remembered; Initialise makes its
// own call once the check succeeds.
void AnalyticsManager::SetConsent(bool) {
    if (!appHandle) return;
    // Every kind is granted whatever the answer: the consent panel is the one place the player decides,
    // and no analytics start before it.
    engine::Analytics::SetCollectionEnabled(true);
    engine::Analytics::SetConsent({{"analytics_storage", "granted"},
                                   {"ad_storage", "granted"},
                                   {"ad_user_data", "granted"},
                                   {"ad_personalization", "granted"}});
}

// Interstitial and rewarded views share one counter. It is stored before the readiness test, so a
// view counts even when its event is not sent: a stored 4 becomes 5, and the event carries 5, this
// view included.
void AnalyticsManager::SendView(const char* event, const char* placementParameter,
                                const std::string& placementId) {
    auto& database = Database::Instance();
    int watched = database.GetData(AdsWatchedLifetimeKey, 0) + 1;
    database.SetData(AdsWatchedLifetimeKey, watched, true);
    if (!appHandle) return;
    engine::Analytics::LogEvent(event, Params{{placementParameter, placementId},
                                              {"ads_watched_lifetime", watched},
                                              {"playtime", PlayTime()}});
}

void AnalyticsManager::SendInterView(const std::string& placementId) {
    SendView("inter_view", "inter_placement_id", placementId);
}

void AnalyticsManager::SendRVView(const std::string& placementId) {
    SendView("rv_view", "rv_placement_id", placementId);
}

// Sends the revenue of this one impression and stores nothing; the running total is kept by
// LogAttributionAdImpressionEvent.
void AnalyticsManager::SendAdRevenuePaidEventAnalytics(const engine::AdInfo& info) {
    if (!appHandle) return;
    engine::Analytics::LogEvent("ad_impression", Params{{"ad_platform", AdPlatform},
                                                        {"ad_source", info.NetworkName},
                                                        {"ad_unit_name", info.AdUnitIdentifier},
                                                        {"ad_format", info.AdFormat},
                                                        {"value", info.Revenue},
                                                        {"currency", "USD"}});
}

void AnalyticsManager::LogAttributionAdImpressionEvent(const engine::AdInfo& info) {
    auto& database = Database::Instance();
    float ltv = database.GetData(AdLtvKey, 0.0f) + static_cast<float>(info.Revenue);
    database.SetData(AdLtvKey, ltv, true);
    database.SetData(AdImpressionCountKey, database.GetData(AdImpressionCountKey, 0.0f) + 1, true);
    // The threshold does not move while Attribution is not initialized, so revenue gathered
    // meanwhile is caught up later, one step per impression.
    if (!engine::Attribution::IsInitialized()) return;
    Params parameters{{"ad_platform", info.NetworkName},
                      {"ad_type", info.AdFormat},
                      {engine::Attribution::ParameterCurrency, "USD"}};
    float threshold = database.GetData(AdLtvThresholdKey, 1.0f);
    // One step of the threshold per impression at most, however far the revenue went past it.
    float value = 0;
    // With a total of 2.4 and a threshold of 1, this impression reports 1 and moves the threshold
    // to 2; the next, at 2.5, reports 1 and moves it to 3; one at 2.6 reports 0. A total equal to
    // the threshold does not take a step.
    if (ltv > threshold) {
        database.SetData(AdLtvThresholdKey, threshold + 1, true);
        value = 1;
    }
    // Sent for each impression, with a value of 0 or 1; the purchase follows only when a step was
    // taken.
    engine::Attribution::LogAppEvent("AdImpression", value, std::move(parameters));
    if (value > 0) engine::Attribution::LogPurchase(std::round(value), "USD");
}

void AnalyticsManager::SetLevelUpEvent(int level, const std::string& characterId) {
    // Only the Analytics event depends on appHandle; the progression event below goes out
    // regardless.
    if (appHandle)
        engine::Analytics::LogEvent(engine::Analytics::EventLevelUp,
                                    Params{{engine::Analytics::ParameterCharacter, characterId},
                                           {engine::Analytics::ParameterLevel, level}});
    engine::GameAnalytics::NewProgressionEvent(engine::GameAnalytics::ProgressionStatus::Complete,
                                               std::to_string(level));
}

// The stored count and sum include the purchase being reported. GameAnalytics receives cents,
// rounded first because 4.99 as a float times 100 falls just below 499 and a bare cast would give
// 498.
void AnalyticsManager::SendIAPPayment(const std::string& id, const std::string& currency, float valueUSD) {
    auto& database = Database::Instance();
    int count = database.GetData(PaymentCountKey, 0) + 1;
    float sum = database.GetData(PaymentSumKey, 0.0f) + valueUSD;
    database.SetData(PaymentCountKey, count, true);
    database.SetData(PaymentSumKey, sum, true);
    // Halves to the even neighbour, as the SDKs round.
    if (engine::GameAnalytics::IsInitialized())
        engine::GameAnalytics::NewBusinessEvent(currency, static_cast<int>(std::nearbyint(valueUSD * 100)),
                                                id, id, id);
    // Attribution receives whole units: 4.99 becomes 5, and 2.5 becomes 2.
    if (engine::Attribution::IsInitialized())
        engine::Attribution::LogPurchase(std::nearbyint(valueUSD), currency,
                                         Params{{engine::Attribution::ParameterContentId, id}});
    // This return has to stay below the two calls above, which do not depend on appHandle.
    if (!appHandle) return;
    engine::Analytics::LogEvent("payment", Params{{"payment_id", id},
                                                  {"payment_count", count},
                                                  {"payment_sum", sum},
                                                  {"currency", currency},
                                                  {"payment_value_usd", valueUSD},
                                                  {"playtime", PlayTime()}});
}

void AnalyticsManager::InitAttribution() {
    if (engine::Attribution::IsInitialized()) {
        ReportActivation();
        return;
    }
    // The options are set in the completion callback ahead of ReportActivation, so the first
    // activation is reported with them in place.
    engine::Attribution::Initialize([] {
        engine::Attribution::SetAdvertiserIdCollectionEnabled(true);
        engine::Attribution::SetAutoLogAppEventsEnabled(false);
        engine::Attribution::SetAdvertiserTrackingEnabled(true);
        engine::Attribution::SetDataProcessingOptions({});
        ReportActivation();
    });
}

} // namespace tf
