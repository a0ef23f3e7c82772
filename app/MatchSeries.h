#pragma once

#include "engine/core/Event.h"
#include "engine/runtime/Engine.h"
#include "game/config/User.h"

#include <functional>
#include <optional>
#include <vector>

namespace tf::app {

// Whole matches in the combat scene, one after another: it loads the scene, notes each winner, stops a
// match that runs past the time limit, waits a moment, loads the scene again (or lets the hooks go
// there), and asks the engine to quit after the last one.
class MatchSeries {
public:
    struct Hooks {
        std::function<void()> beforeEachMatch; // just before the scene is loaded for a match
        std::function<void()> whilePlaying;    // at the end of every frame while a match runs
        // Its winner (none at the time limit) and its length in game seconds.
        std::function<void(std::optional<User>, double)> afterEachMatch;
        // When set, the way from a match that ended to the next one, and from the menu (where the
        // series then starts) to the first, taken as a player would: called every frame after the
        // pause, it answers true once the next match's scene is loading (or, after the last match,
        // once the run may end). A match stopped at the time limit has no way
        // out of its scene, so the next one is loaded for it.
        std::function<bool(bool last)> toNextMatch;
    };

    // A match that has not ended after this much game time counts as unfinished.
    static constexpr double kMatchTimeLimit = 30 * 60;
    static constexpr double kPauseBetweenMatches = 1;

    MatchSeries(engine::Engine& engine, int matches, Hooks hooks);
    MatchSeries(const MatchSeries&) = delete;
    MatchSeries& operator=(const MatchSeries&) = delete;

    bool IsDone() const { return done; }
    // The winner of every match played, none for one stopped at the time limit.
    const std::vector<std::optional<User>>& Results() const { return results; }
    bool AllFinished() const;

private:
    void OnEndOfFrame();
    void FinishMatch(std::optional<User> winner);
    void LoadMatch();

    engine::Engine& engine;
    int matches;
    Hooks hooks;
    bool done = false;
    std::vector<std::optional<User>> results;
    double matchStart = 0;
    std::optional<double> nextMatchAt;
    engine::ScopedConnection frameConnection;
    engine::ScopedConnection matchEndConnection;
    engine::ScopedConnection matchStartConnection;
};

} // namespace tf::app
