#pragma once

#include "engine/sdk/AdMediation.h"
#include "framework/core/Singleton.h"

#include <string>

namespace tf {

// The game's single sender of analytics, attribution and revenue events, and the keeper of the
// lifetime counters that feed their parameters (adverts watched, advert revenue and impressions,
// purchases). Analytics events are sent only once the analytics SDK has reported itself ready; the
// counters are kept all the same.
class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    static constexpr const char* AdsWatchedLifetimeKey = "ads_watched_lifetime";
    static constexpr const char* AdLtvKey = "ad_ltv";
    static constexpr const char* AdImpressionCountKey = "ad_impressionm_count";
    static constexpr const char* AdLtvThresholdKey = "ad_ltv_threshold";
    static constexpr const char* PaymentCountKey = "payment_count";
    static constexpr const char* PaymentSumKey = "payment_sum";
    // The mediation provider named in "ad_impression".
    static constexpr const char* AdPlatform = "tickforge_mediation";

    AnalyticsManager& Initialise();
    void SetConsent(bool consent);
    bool IsReady() const { return appHandle; }

    void SendInterView(const std::string& placementId);
    void SendRVView(const std::string& placementId);
    void SendAdRevenuePaidEventAnalytics(const engine::AdInfo& info);
    void LogAttributionAdImpressionEvent(const engine::AdInfo& info);
    void SetLevelUpEvent(int level, const std::string& characterId);
    void SendIAPPayment(const std::string& id, const std::string& currency, float valueUSD);

    // Starts the attribution SDK, or reports an app activation when it already runs.
    static void InitAttribution();

private:
    void SendView(const char* event, const char* placementParameter, const std::string& placementId);

    bool appHandle = false;
    bool waitingCallback = false;
};

} // namespace tf
