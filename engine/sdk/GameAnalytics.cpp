/*
 * Writes game-analytics events to the shared log, but only after Initialize has run in the current
 * engine context. The flag lives in state owned by that context, and each event method returns
 * without writing while it is unset. Initialize must therefore come first: earlier events are not
 * queued for later.
 */
#include "engine/sdk/GameAnalytics.h"

#include "engine/core/Context.h"
#include "engine/sdk/AnalyticsLog.h"

namespace tf::engine {

namespace {

constexpr const char* kService = "game_analytics";

// Initialised once per run, so per engine.
struct State {
    bool initialized = false;
};

State& Shared() {
    return Context::Current().Owned<State>();
}

// Each enumerator has its case; "?" is left for a value cast from outside the enum.
const char* NameOf(GameAnalytics::ProgressionStatus status) {
    switch (status) {
    case GameAnalytics::ProgressionStatus::Start:
        return "Start";
    case GameAnalytics::ProgressionStatus::Complete:
        return "Complete";
    case GameAnalytics::ProgressionStatus::Fail:
        return "Fail";
    }
    return "?";
}

} // namespace

void GameAnalytics::Initialize() {
    // A repeated call does nothing, so "initialize" is logged once per context.
    if (Shared().initialized) return;
    Shared().initialized = true;
    AnalyticsLog::Append(kService, "initialize", nlohmann::ordered_json::object());
}

bool GameAnalytics::IsInitialized() {
    return Shared().initialized;
}

void GameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01) {
    if (!IsInitialized()) return;
    AnalyticsLog::Append(kService, "progression",
                         {{"status", NameOf(status)}, {"progression01", progression01}});
}

void GameAnalytics::NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                     const std::string& itemId, const std::string& cartType) {
    if (!IsInitialized()) return;
    // The amount is written as given, with no conversion or range check.
    AnalyticsLog::Append(kService, "business",
                         {{"currency", currency},
                          {"amount", amount},
                          {"item_type", itemType},
                          {"item_id", itemId},
                          {"cart_type", cartType}});
}

void GameAnalytics::NewAdEvent(AdAction action, AdType type, const std::string& sdkName,
                               const std::string& placement) {
    if (!IsInitialized()) return;
    // Each choice tests a single enumerator: anything but Show becomes "FailedShow", and anything
    // but Interstitial becomes "RewardedVideo". A further enumerator would be logged under the
    // wrong name until these lines handle it.
    AnalyticsLog::Append(kService, "ad",
                         {{"action", action == AdAction::Show ? "Show" : "FailedShow"},
                          {"ad_type", type == AdType::Interstitial ? "Interstitial" : "RewardedVideo"},
                          {"ad_sdk_name", sdkName},
                          {"placement", placement}});
}

} // namespace tf::engine
