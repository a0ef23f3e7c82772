#include "game/match/MatchPauseLink.h"

#include "framework/ui/SceneCache.h"

namespace tf {

namespace {
struct Links {
    MatchPauseLink::OverlayQuery overlay;
    MatchPauseLink::OverlayTimes times;
};
Links& State() {
    static Links links;
    return links;
}
} // namespace

void MatchPauseLink::SetOverlayQuery(OverlayQuery query) {
    State().overlay = std::move(query);
}

void MatchPauseLink::SetOverlayTimes(OverlayTimes times) {
    State().times = times;
}

void MatchPauseLink::Reset() {
    State() = {};
}

bool MatchPauseLink::IsThereOverlayActive(bool ignoreHold) {
    return State().overlay && State().overlay(ignoreHold);
}

bool MatchPauseLink::IsAnyPanelOpen() {
    return SceneCache::Instance().IsAnyPanelOpen();
}

const MatchPauseLink::OverlayTimes& MatchPauseLink::Times() {
    return State().times;
}

} // namespace tf
