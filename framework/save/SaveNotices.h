#pragma once

#include <optional>
#include <string>

namespace tf {

// What the player must hear about the save (a save kept aside, progress that could not be
// written), waiting for a scene to show it. A notice stays until the player has read it, so one shown
// by a scene that goes away at once is shown again by the next.
class SaveNotices {
public:
    struct Notice {
        std::string Title;
        std::string Text;
    };

    static void Post(Notice notice);
    static bool HasPending();
    // The oldest notice the player has not read yet.
    static std::optional<Notice> Front();
    // The player has read the oldest one.
    static void Dismiss();
};

} // namespace tf
