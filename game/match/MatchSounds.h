#pragma once

#include <deque>
#include <string>

namespace tf {

// The match's sound effects: played by the scene's audio controller when there is one, and kept in
// order by the running engine (the latest few hundred) so tests can hear what the player would.
class MatchSounds {
public:
    static void Play(const std::string& id);
    static const std::deque<std::string>& Played();
    static int PlayedCount(const std::string& id);
    static void ClearPlayed();
};

} // namespace tf
