/*
 * Records attribution calls as lines in the analytics log and keeps an initialised flag in the
 * current engine context. The flag is only reported: the logging calls do not check it, so events
 * are written whether or not Initialize has run.
 */
#include "engine/sdk/Attribution.h"

#include "engine/core/Context.h"
#include "engine/sdk/AnalyticsLog.h"

namespace tf::engine {

namespace {

constexpr const char* kService = "attribution";

struct State {
    bool initialized = false;
};

State& Shared() {
    return Context::Current().Owned<State>();
}

} // namespace

void Attribution::Initialize(const std::function<void()>& done) {
    // Set before the callback, so code in done already sees IsInitialized() return true.
    Shared().initialized = true;
    if (done) done();
}

bool Attribution::IsInitialized() {
    return Shared().initialized;
}

void Attribution::ActivateApp() {
    AnalyticsLog::Append(kService, "activate_app", nlohmann::ordered_json::object());
}

void Attribution::SetAdvertiserIdCollectionEnabled(bool enabled) {
    AnalyticsLog::Append(kService, "set_advertiser_id_collection", {{"enabled", enabled}});
}

void Attribution::SetAutoLogAppEventsEnabled(bool enabled) {
    AnalyticsLog::Append(kService, "set_auto_log_app_events", {{"enabled", enabled}});
}

void Attribution::SetAdvertiserTrackingEnabled(bool enabled) {
    AnalyticsLog::Append(kService, "set_advertiser_tracking", {{"enabled", enabled}});
}

void Attribution::SetDataProcessingOptions(const std::vector<std::string>& options) {
    AnalyticsLog::Append(kService, "set_data_processing_options", {{"options", options}});
}

// The name comes first, then value_to_sum only if one was given, then the parameters.
// LogAppEvent("x", 2.5f) logs {"name":"x","value_to_sum":2.5,"parameters":{}}; a given value of 0
// is still written, since the test is for presence.
void Attribution::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                              nlohmann::ordered_json parameters) {
    nlohmann::ordered_json line{{"name", name}};
    if (valueToSum) line["value_to_sum"] = *valueToSum;
    line["parameters"] = std::move(parameters);
    AnalyticsLog::Append(kService, "app_event", std::move(line));
}

void Attribution::LogPurchase(float amount, const std::string& currency, nlohmann::ordered_json parameters) {
    AnalyticsLog::Append(kService, "purchase",
                         {{"amount", amount}, {"currency", currency}, {"parameters", std::move(parameters)}});
}

} // namespace tf::engine
