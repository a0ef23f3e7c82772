/*
 * Declares a static interface for attribution events, with event and parameter names for callers
 * to pass in. Initialize sets a flag held by the engine context, which IsInitialized reports; the
 * event and setting calls append to the log and do not depend on it.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tf::engine {

// The attribution SDK, standing in for one: its events go to the analytics log (service
// "attribution"). Initialisation completes at once.
class Attribution {
public:
    static constexpr const char* EventActivatedApp = "fb_mobile_activate_app";
    static constexpr const char* ParameterCurrency = "fb_currency";
    static constexpr const char* ParameterContentId = "fb_content_id";

    // done runs before Initialize returns and may be empty.
    static void Initialize(const std::function<void()>& done);
    static bool IsInitialized();
    static void ActivateApp();
    static void SetAdvertiserIdCollectionEnabled(bool enabled);
    static void SetAutoLogAppEventsEnabled(bool enabled);
    static void SetAdvertiserTrackingEnabled(bool enabled);
    static void SetDataProcessingOptions(const std::vector<std::string>& options);
    // With valueToSum left out, the logged event has no such field, rather than a zero.
    static void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                            nlohmann::ordered_json parameters = nlohmann::ordered_json::object());
    static void LogPurchase(float amount, const std::string& currency,
                            nlohmann::ordered_json parameters = nlohmann::ordered_json::object());
};

} // namespace tf::engine
