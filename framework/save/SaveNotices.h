#pragma once

#include <optional>
#include <string>

namespace tf {

// What the player must hear about the save (a save kept aside, progress that could not be
// written), waiting for a scene to show it. Each notice is shown once: Take hands it out.
class SaveNotices {
public:
    struct Notice {
        std::string Title;
        std::string Text;
    };

    static void Post(Notice notice);
    static bool HasPending();
    // The oldest notice not yet shown.
    static std::optional<Notice> Take();
};

} // namespace tf
