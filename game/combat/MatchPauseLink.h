#pragma once

#include <functional>

namespace tf {

// What stops the combat from outside: an in-match overlay on screen, or an open panel. The overlays and
// the scene's panel cache plug their queries in when they exist; until then nothing is ever shown, and
// the overlays' display times keep their defaults.
class MatchPauseLink {
public:
    using OverlayQuery = std::function<bool(bool ignoreHold)>;
    using PanelQuery = std::function<bool()>;

    struct OverlayTimes {
        float OverlayTime = 2;
        float RoundCompleteOverlayTime = 4;
    };

    // An empty query answers "nothing shown".
    static void SetOverlayQuery(OverlayQuery query);
    static void SetPanelQuery(PanelQuery query);
    static void SetOverlayTimes(OverlayTimes times);
    // Back to no overlays, no panels and the default times.
    static void Reset();

    // ignoreHold: an overlay held on screen (the player's turn banner) does not count.
    static bool IsThereOverlayActive(bool ignoreHold);
    static bool IsAnyPanelOpen();
    static const OverlayTimes& Times();
};

} // namespace tf
