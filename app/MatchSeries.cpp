/*
 * Runs a set number of matches as a small state machine driven by the end of each frame.
 * nextMatchAt is empty while a match runs and holds a time between matches. A match end or the
 * time limit leads to FinishMatch, which records the result and sets that time; OnEndOfFrame then
 * moves on or quits.
 */
#include "app/MatchSeries.h"

#include "app/CombatSceneBuilder.h"
#include "app/MenuSceneBuilder.h"
#include "engine/core/Log.h"
#include "game/combat/CombatMatchSceneController.h"
#include "game/match/CombatMatchController.h"

namespace tf::app {

MatchSeries::MatchSeries(engine::Engine& engine, int matches, Hooks hooks)
    : engine(engine), matches(matches), hooks(std::move(hooks)) {
    auto& match = CombatMatchController::Instance();
    matchEndConnection = match.onMatchEnd.Add([this](User winner) { FinishMatch(winner); });
    matchStartConnection = match.onMatchStart.Add([this] { matchStart = this->engine.time.time; });
    frameConnection = engine.onEndOfFrame.Add([this] { OnEndOfFrame(); });
    // Read through the member, because the parameter of the same name has been moved from.
    if (!this->hooks.toNextMatch) {
        LoadMatch();
        return;
    }
    // The first match is reached the way every later one is: from the menu.
    engine.scenes.LoadScene(kMenuScene);
    nextMatchAt = engine.time.time;
}

void MatchSeries::LoadMatch() {
    if (hooks.beforeEachMatch) hooks.beforeEachMatch();
    engine.scenes.LoadScene(kCombatScene);
}

bool MatchSeries::AllFinished() const {
    if (static_cast<int>(results.size()) < matches) return false;
    for (const auto& winner : results)
        if (!winner) return false;
    return true;
}

void MatchSeries::FinishMatch(std::optional<User> winner) {
    // A set time means this match is already recorded, so a winner reported after the time limit
    // adds no second result.
    if (nextMatchAt) return;
    results.push_back(winner);
    if (hooks.afterEachMatch) hooks.afterEachMatch(winner, engine.time.time - matchStart);
    nextMatchAt = engine.time.time + kPauseBetweenMatches;
}

void MatchSeries::OnEndOfFrame() {
    if (done) return;
    if (nextMatchAt) {
        if (engine.time.time < *nextMatchAt) return;
        bool last = static_cast<int>(results.size()) >= matches;
        // Empty results mean the series is still on its way from the menu to the first match. If
        // match 2 of 3 timed out, results.back() is empty, so the hook is skipped and LoadMatch
        // starts the third.
        bool routed = hooks.toNextMatch && (results.empty() || results.back());
        if (routed && !hooks.toNextMatch(last)) return;
        nextMatchAt.reset();
        if (last) {
            done = true;
            engine.RequestQuit();
        } else if (!routed) {
            LoadMatch();
        }
        return;
    }
    if (CombatMatchSceneController::HasInstance() && engine.time.time - matchStart > kMatchTimeLimit) {
        engine::Log::Error("Match {} did not end within {} s of game time", results.size() + 1,
                           kMatchTimeLimit);
        FinishMatch(std::nullopt);
        return;
    }
    if (hooks.whilePlaying) hooks.whilePlaying();
}

} // namespace tf::app
