#pragma once

#include "engine/core/Event.h"
#include "framework/core/Singleton.h"
#include "game/config/User.h"

#include <map>

namespace tf {

class GameConfig;

// The rules of one match: whose turn it is, how many turns each side has played this round, how many
// rounds each side has won, and when the board phase gives way to combat and combat to the next round
// or the end. Everything else in the combat scene takes part through its six events.
class CombatMatchController : public Singleton<CombatMatchController> {
public:
    using OnMatchStart = engine::Event<>;
    using OnMatchEnd = engine::Event<User>;
    using OnRoundStart = engine::Event<bool>;
    using OnTurnStart = engine::Event<>;
    using OnCombatStart = engine::Event<>;
    using OnCombatEnd = engine::Event<User>;

    // After the first round and turn have started, so the starting cogs arrive on a running turn.
    OnMatchStart onMatchStart;
    OnMatchEnd onMatchEnd;
    // bonus: false for the first round, true for every later one.
    OnRoundStart onRoundStart;
    OnTurnStart onTurnStart;
    OnCombatStart onCombatStart;
    OnCombatEnd onCombatEnd;

    // During combat it keeps the side that ended the last turn.
    User TurnActiveUser = User::Player;
    std::map<User, int> PlayedTurns;
    std::map<User, int> WinRounds;

    // Each side plays turnsPerRound turns in every round of this match.
    void StartMatch(bool forcePlayerStart, int turnsPerRound);
    int TurnsPerRound() const { return turnsPerRound; }
    void StartRound(User user, bool bonus);
    void StartTurn(User user);
    // Does not check that the side is on turn: callers only end the turn of the side on turn.
    void EndTurn(User user);
    void StartCombat();
    // Runs the next round's start before returning, unless the match is over.
    void EndCombat(User winner);
    // Enough round wins for the next EndCombat to end the match; raises nothing.
    void ForceWin(User user);
    // The side leaves the match, which the other side wins at once; raises the match end. Ignored
    // once the match is over.
    void Forfeit(User user);

    int GetTurnCount(User user) const;
    int GetWonRoundCount(User user) const;
    // Rounds already decided.
    int GetTotalRoundCount() const;
    // Opponent also while neither side has won enough rounds.
    User GetMatchWinner() const;
    bool IsRoundOver() const;
    bool IsMatchOver() const;

private:
    static int Read(const std::map<User, int>& counts, User user);
    static void Reset(std::map<User, int>& counts);
    static const GameConfig& Config();
    int turnsPerRound = 1;
};

} // namespace tf
