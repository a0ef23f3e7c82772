/*
 * Turns each analytics or crash-reporter call into one line of the shared log, tagged with the
 * service it belongs to. No state is held between calls, so they may come in any order, and the
 * success result of the log is ignored.
 */
#include "engine/sdk/Analytics.h"

#include "engine/sdk/AnalyticsLog.h"

namespace tf::engine {

namespace {
constexpr const char* kService = "analytics";
constexpr const char* kCrashReporter = "crash_reporter";
} // namespace

// The callback runs inside this call, before it returns; an empty function is skipped.
void Analytics::CheckAndFixDependencies(const std::function<void(DependencyStatus)>& done) {
    if (done) done(DependencyStatus::Available);
}

void Analytics::SetUserId(const std::string& id) {
    AnalyticsLog::Append(kService, "set_user_id", {{"user_id", id}});
}

void Analytics::SetCollectionEnabled(bool enabled) {
    AnalyticsLog::Append(kService, "set_collection_enabled", {{"enabled", enabled}});
}

void Analytics::SetConsent(const nlohmann::ordered_json& kinds) {
    AnalyticsLog::Append(kService, "set_consent", kinds);
}

void Analytics::LogEvent(const std::string& name, nlohmann::ordered_json parameters) {
    AnalyticsLog::Append(kService, name, std::move(parameters));
}

void Analytics::SetReportUncaughtExceptionsAsFatal(bool fatal) {
    AnalyticsLog::Append(kCrashReporter, "report_uncaught_as_fatal", {{"fatal", fatal}});
}

void Analytics::CrashLog(const std::string& message) {
    AnalyticsLog::Append(kCrashReporter, "log", {{"message", message}});
}

} // namespace tf::engine
