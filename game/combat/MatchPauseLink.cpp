/*
 * Keeps the plugged-in queries and the overlay times in one shared state and answers from it.
 */
#include "game/combat/MatchPauseLink.h"

namespace tf {

namespace {
struct Links {
    MatchPauseLink::OverlayQuery overlay;
    MatchPauseLink::PanelQuery panel;
    MatchPauseLink::OverlayTimes times;
};
// Built on first use, so it is ready even for a caller that runs during static initialisation.
Links& State() {
    static Links links;
    return links;
}
} // namespace

void MatchPauseLink::SetOverlayQuery(OverlayQuery query) {
    State().overlay = std::move(query);
}

void MatchPauseLink::SetPanelQuery(PanelQuery query) {
    State().panel = std::move(query);
}

void MatchPauseLink::SetOverlayTimes(OverlayTimes times) {
    State().times = times;
}

void MatchPauseLink::Reset() {
    State() = {};
}

bool MatchPauseLink::IsThereOverlayActive(bool ignoreHold) {
    // The emptiness test comes first because calling an empty std::function throws.
    return State().overlay && State().overlay(ignoreHold);
}

bool MatchPauseLink::IsAnyPanelOpen() {
    return State().panel && State().panel();
}

const MatchPauseLink::OverlayTimes& MatchPauseLink::Times() {
    return State().times;
}

} // namespace tf
