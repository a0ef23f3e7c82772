#pragma once

#include "engine/core/Clock.h"
#include "framework/core/ConfigAsset.h"
#include "framework/core/Singleton.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace tf {

struct NotificationContentOption {
    std::string Title;
    std::string Message;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(NotificationContentOption, Title, Message)

struct LocalNotification {
    int DelayHours = 0;
    int DelayMinutes = 0;
    std::vector<NotificationContentOption> ContentOptions;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LocalNotification, DelayHours, DelayMinutes, ContentOptions)

struct NotificationsSettings {
    std::vector<LocalNotification> RetentionNotifications;
    int QuietHourStart = 23;
    int QuietHourEnd = 8;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(NotificationsSettings, RetentionNotifications, QuietHourStart,
                                   QuietHourEnd)

// Local retention notifications (resources/config/NotificationsManager.json): scheduled when the
// game goes to the background, cancelled when it comes back, and moved out of the night's quiet
// hours to the morning after.
class NotificationsManager : public Singleton<NotificationsManager> {
public:
    static constexpr const char* RequestedPermissionKey = "notif_req_permission";

    NotificationsSettings Settings;

    void InitLocal();
    void ResetLocal();
    void RequestPermission();
    void OnPauseScheduleLocal();

    // The delay after which a notification sent now with this delay fires: itself, or up to the end
    // of the quiet hours of the next day when the hour it would fire at is quiet.
    std::chrono::seconds QuietHourDelay(std::chrono::seconds delay, engine::Clock::TimePoint now) const;

protected:
    void Initialize() override;

private:
    bool isInitialized = false;
};

} // namespace tf
