/*
 * Keeps the overlay query and its times in one record owned by the running engine's context, where
 * the setters and the readers meet, and sends the question about open panels straight to the scene
 * cache.
 */
#include "game/match/MatchPauseLink.h"

#include "engine/core/Context.h"
#include "framework/ui/SceneCache.h"

namespace tf {

namespace {
struct Links {
    MatchPauseLink::OverlayQuery overlay;
    MatchPauseLink::OverlayTimes times;
};
Links& State() {
    return engine::Context::Current().Owned<Links>();
}
} // namespace

void MatchPauseLink::SetOverlayQuery(OverlayQuery query) {
    State().overlay = std::move(query);
}

void MatchPauseLink::SetOverlayTimes(OverlayTimes times) {
    State().times = times;
}

bool MatchPauseLink::IsThereOverlayActive(bool ignoreHold) {
    auto& overlay = State().overlay;
    // An empty function tests false and is never called, since calling it would throw.
    return overlay && overlay(ignoreHold);
}

bool MatchPauseLink::IsAnyPanelOpen() {
    return SceneCache::Instance().IsAnyPanelOpen();
}

const MatchPauseLink::OverlayTimes& MatchPauseLink::Times() {
    return State().times;
}

} // namespace tf
