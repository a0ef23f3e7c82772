#pragma once

#include <functional>

namespace tf {

// What stops the combat from outside: an in-match overlay on screen, or an open panel. The overlays plug
// their query and display times in when they exist; until then no overlay is ever shown and the times
// keep their defaults. The running engine keeps both. Open panels are the scene cache's.
class MatchPauseLink {
public:
    using OverlayQuery = std::function<bool(bool ignoreHold)>;

    struct OverlayTimes {
        float OverlayTime = 2;
        float RoundCompleteOverlayTime = 4;
    };

    // An empty query answers "nothing shown".
    static void SetOverlayQuery(OverlayQuery query);
    static void SetOverlayTimes(OverlayTimes times);

    // ignoreHold: an overlay held on screen (the player's turn banner) does not count.
    static bool IsThereOverlayActive(bool ignoreHold);
    static bool IsAnyPanelOpen();
    static const OverlayTimes& Times();
};

} // namespace tf
