#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace tf::engine {

// The device's local notifications, standing in for them: every notification sent is recorded with
// the moment it would fire in notifications.json in the data folder, and cancelling all empties it,
// so the file always lists what the device would still show. Permission is granted unless the player
// refused it, as on a phone that does not ask.
class LocalNotifications {
public:
    static constexpr const char* FileName = "notifications.json";

    struct Notification {
        std::string title;
        std::string text;
        std::string fireTime; // local time, ISO 8601 with the offset
        int64_t delaySeconds = 0;
        std::string smallIcon;
        std::string largeIcon;
        std::string customData;
    };

    static void Initialize();
    static bool IsPermissionGranted();
    static void RequestPermission();
    // The player's answer to the device's question; granted by default.
    static void SetPermissionGranted(bool granted);
    static void CancelAll();
    static void Send(const std::string& title, const std::string& text, std::chrono::seconds delay,
                     const std::string& smallIcon, const std::string& largeIcon,
                     const std::string& customData);
    // What is scheduled, as the file holds it.
    static std::vector<Notification> Scheduled();
};

} // namespace tf::engine
