/*
 * Keeps scheduled notifications in a JSON file that is read and rewritten whole for each change.
 * Send loads the list through Scheduled, adds an entry with its fire time and writes everything
 * back; CancelAll replaces it with an empty array. Only the permission flag lives in memory, in
 * the engine context, and Send does not consult it.
 */
#include "engine/sdk/LocalNotifications.h"

#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

#include <fmt/chrono.h>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

namespace tf::engine {

namespace {

struct State {
    bool permission = true;
};

State& Shared() {
    return Context::Current().Owned<State>();
}

// These keys must match the ones Scheduled() reads; a field renamed on one side only would come
// back empty or zero.
nlohmann::json ToJson(const LocalNotifications::Notification& n) {
    return {{"title", n.title},           {"text", n.text},
            {"fire_time", n.fireTime},    {"delay_seconds", n.delaySeconds},
            {"small_icon", n.smallIcon},  {"large_icon", n.largeIcon},
            {"custom_data", n.customData}};
}

void Write(const std::vector<LocalNotifications::Notification>& list) {
    nlohmann::json json = nlohmann::json::array();
    for (const auto& n : list)
        json.push_back(ToJson(n));
    std::string error;
    if (!DataFolder::Write(LocalNotifications::FileName, json.dump(2), error))
        Log::Warning("Notifications could not be recorded: {}", error);
}

// Shifts the time by the local offset, drops fractions of a second and appends the offset. The
// sign is printed apart from the digits: -330 minutes gives "-05:30", and -30 gives "-00:30",
// where the hour alone would lose the minus.
std::string LocalTime(Clock::TimePoint at) {
    auto offset = Clock::LocalOffset();
    auto local = std::chrono::floor<std::chrono::seconds>(at + offset);
    int minutes = static_cast<int>(offset.count());
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}{}{:02}:{:02}", local, minutes < 0 ? '-' : '+',
                       std::abs(minutes) / 60, std::abs(minutes) % 60);
}

} // namespace

void LocalNotifications::Initialize() {}

bool LocalNotifications::IsPermissionGranted() {
    return Shared().permission;
}

void LocalNotifications::RequestPermission() {
    Log::Info("Notifications: permission asked for");
}

void LocalNotifications::SetPermissionGranted(bool granted) {
    Shared().permission = granted;
}

void LocalNotifications::CancelAll() {
    // Cancelling before anything was sent creates no file.
    if (DataFolder::Exists(FileName)) Write({});
}

void LocalNotifications::Send(const std::string& title, const std::string& text, std::chrono::seconds delay,
                              const std::string& smallIcon, const std::string& largeIcon,
                              const std::string& customData) {
    auto list = Scheduled();
    list.push_back(
        {title, text, LocalTime(Clock::Now() + delay), delay.count(), smallIcon, largeIcon, customData});
    Write(list);
}

std::vector<LocalNotifications::Notification> LocalNotifications::Scheduled() {
    std::string error;
    auto text = DataFolder::Read(FileName, error);
    std::vector<Notification> list;
    if (!text) return list;
    // With exceptions off, malformed text gives a discarded value, which is not an array, so it
    // ends as an empty list.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_array()) return list;
    for (const auto& n : json) {
        if (!n.is_object()) continue;
        // The typed zero makes value() return the delay as a 64-bit number; a plain 0 would read
        // it as an int.
        list.push_back({n.value("title", ""), n.value("text", ""), n.value("fire_time", ""),
                        n.value("delay_seconds", int64_t{0}), n.value("small_icon", ""),
                        n.value("large_icon", ""), n.value("custom_data", "")});
    }
    return list;
}

} // namespace tf::engine
