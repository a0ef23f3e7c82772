/*
 * Schedules the retention notifications when the game is paused and moves those that would fall in
 * the quiet hours to a morning. InitLocal has to run first, since the other local calls do nothing
 * until isInitialized is set. Cancelling and sending also need the permission, which
 * RequestPermission asks for.
 */
#include "framework/services/NotificationsManager.h"

#include "engine/sdk/LocalNotifications.h"
#include "framework/save/Database.h"

#include <random>

namespace tf {

using namespace std::chrono;

void NotificationsManager::Initialize() {
    LoadConfigAsset("NotificationsManager", Settings);
}

void NotificationsManager::InitLocal() {
    engine::LocalNotifications::Initialize();
    // Set before ResetLocal, which would otherwise return without cancelling anything.
    isInitialized = true;
    ResetLocal();
}

void NotificationsManager::ResetLocal() {
    if (isInitialized && engine::LocalNotifications::IsPermissionGranted())
        engine::LocalNotifications::CancelAll();
}

void NotificationsManager::RequestPermission() {
    auto& database = Database::Instance();
    if (!isInitialized || engine::LocalNotifications::IsPermissionGranted() ||
        database.GetData(RequestedPermissionKey, false))
        return;
    engine::LocalNotifications::RequestPermission();
    // Kept in the save whatever the player answers, so a later run does not ask again.
    database.SetData(RequestedPermissionKey, true, true);
}

seconds NotificationsManager::QuietHourDelay(seconds delay, engine::Clock::TimePoint now) const {
    auto local = floor<seconds>(now + engine::Clock::LocalOffset());
    auto today = floor<days>(local);
    int hourNow = static_cast<int>(floor<hours>(local - today).count());
    // Whole days and minutes of the delay do not move the hour it is judged by.
    int h = (hourNow + static_cast<int>(floor<hours>(delay).count() % 24)) % 24;
    // Expects quiet hours that span midnight, with the end below the start. For 22 to 8, a delay
    // of 3 hours at 20:30 gives h = 23, and the result is the 11.5 hours until 8:00 the next day.
    if (h >= Settings.QuietHourEnd && h < Settings.QuietHourStart) return delay;
    auto morning = today + days(1) + hours(Settings.QuietHourEnd);
    return duration_cast<seconds>(morning - local);
}

void NotificationsManager::OnPauseScheduleLocal() {
    if (!isInitialized || !engine::LocalNotifications::IsPermissionGranted()) return;
    // Its own draws, so pausing leaves the game's random sequence as it was.
    static std::minstd_rand pick(static_cast<unsigned>(engine::Clock::Now().time_since_epoch().count()));
    for (const LocalNotification& entry : Settings.RetentionNotifications) {
        if (entry.ContentOptions.empty()) continue;
        // Both bounds are included, hence size - 1; skipping empty lists above keeps that from
        // wrapping.
        std::uniform_int_distribution<size_t> option(0, entry.ContentOptions.size() - 1);
        const NotificationContentOption& content = entry.ContentOptions[option(pick)];
        seconds delay = hours(entry.DelayHours) + minutes(entry.DelayMinutes);
        engine::LocalNotifications::Send(content.Title, content.Message,
                                         QuietHourDelay(delay, engine::Clock::Now()), "icon_small",
                                         "icon_large", "retention_" + std::to_string(entry.DelayHours));
    }
}

} // namespace tf
