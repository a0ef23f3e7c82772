#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace tf::engine {

// The analytics SDK with its crash reporter, standing in for one: its events go to the analytics log
// (service "analytics"); the crash reporter's lines go there too (service "crash_reporter").
class Analytics {
public:
    enum class DependencyStatus { Available, Unavailable };
    // Standard event and parameter names.
    static constexpr const char* EventLevelUp = "level_up";
    static constexpr const char* ParameterCharacter = "character";
    static constexpr const char* ParameterLevel = "level";

    // Nothing has to be resolved on the desktop: the answer is Available at once.
    static void CheckAndFixDependencies(const std::function<void(DependencyStatus)>& done);
    static void SetUserId(const std::string& id);
    static void SetCollectionEnabled(bool enabled);
    // Each consent kind ("analytics_storage", ...) with "granted" or "denied".
    static void SetConsent(const nlohmann::ordered_json& kinds);
    static void LogEvent(const std::string& name,
                         nlohmann::ordered_json parameters = nlohmann::ordered_json::object());

    static void SetReportUncaughtExceptionsAsFatal(bool fatal);
    static void CrashLog(const std::string& message);
};

} // namespace tf::engine
