/*
 * Runs a match as a sequence of turns, combats and rounds, announcing each step by an event.
 * EndTurn passes the turn back and forth until both users have played their turns, then raises
 * onCombatStart. The combat itself is not resolved here: its result comes in through EndCombat,
 * which starts another round or ends the match. Counts are updated before the related event is
 * raised, so handlers can query the new state.
 */
#include "game/match/CombatMatchController.h"

#include "engine/core/Random.h"
#include "game/config/GameConfig.h"

namespace tf {

namespace {
User Other(User user) {
    return user == User::Player ? User::Opponent : User::Player;
}
} // namespace

void CombatMatchController::StartMatch(bool forcePlayerStart, int turns) {
    // Set before the round starts, because IsRoundOver measures the played turns against it.
    turnsPerRound = turns;
    Reset(WinRounds);
    User first = forcePlayerStart || engine::Random::Shared().Value() < 0.5f ? User::Player : User::Opponent;
    StartRound(first, false);
    onMatchStart.Raise();
}

void CombatMatchController::StartRound(User user, bool bonus) {
    Reset(PlayedTurns);
    TurnActiveUser = user;
    onRoundStart.Raise(bonus);
    // A round-start handler may have changed it.
    TurnActiveUser = user;
    onTurnStart.Raise();
}

void CombatMatchController::StartTurn(User user) {
    TurnActiveUser = user;
    onTurnStart.Raise();
}

// With two turns per round, the fourth EndTurn of an alternating round brings both counts to 2 and
// starts the combat; the active user then stays as it was.
void CombatMatchController::EndTurn(User user) {
    PlayedTurns[user] += 1;
    if (IsRoundOver()) {
        onCombatStart.Raise();
        return;
    }
    TurnActiveUser = Other(user);
    onTurnStart.Raise();
}

void CombatMatchController::StartCombat() {
    onCombatStart.Raise();
}

void CombatMatchController::EndCombat(User winner) {
    WinRounds[winner] += 1;
    onCombatEnd.Raise(winner);
    // The loser of the combat opens the next round, which is flagged as a bonus round, unlike the
    // first one of the match.
    if (!IsMatchOver())
        StartRound(Other(winner), true);
    else
        onMatchEnd.Raise(GetMatchWinner());
}

// Adding the full number of rounds reaches the winning mark whatever the user had before. No event
// is raised here; Forfeit does that itself.
void CombatMatchController::ForceWin(User user) {
    WinRounds[user] += Config().Rounds;
}

void CombatMatchController::Forfeit(User user) {
    // Keeps a forfeit after the end from raising onMatchEnd a second time.
    if (IsMatchOver()) return;
    ForceWin(Other(user));
    onMatchEnd.Raise(GetMatchWinner());
}

int CombatMatchController::GetTurnCount(User user) const {
    return Read(PlayedTurns, user);
}

int CombatMatchController::GetWonRoundCount(User user) const {
    return Read(WinRounds, user);
}

int CombatMatchController::GetTotalRoundCount() const {
    return Read(WinRounds, User::Player) + Read(WinRounds, User::Opponent);
}

// Meaningful only once IsMatchOver is true; before that it answers Opponent.
User CombatMatchController::GetMatchWinner() const {
    return Read(WinRounds, User::Player) >= Config().Rounds ? User::Player : User::Opponent;
}

bool CombatMatchController::IsRoundOver() const {
    return Read(PlayedTurns, User::Player) >= turnsPerRound &&
           Read(PlayedTurns, User::Opponent) >= turnsPerRound;
}

bool CombatMatchController::IsMatchOver() const {
    int rounds = Config().Rounds;
    return Read(WinRounds, User::Player) >= rounds || Read(WinRounds, User::Opponent) >= rounds;
}

// A missing entry counts as 0, so the counts can be queried before StartMatch has filled the maps.
int CombatMatchController::Read(const std::map<User, int>& counts, User user) {
    auto it = counts.find(user);
    return it == counts.end() ? 0 : it->second;
}

void CombatMatchController::Reset(std::map<User, int>& counts) {
    counts = {{User::Player, 0}, {User::Opponent, 0}};
}

const GameConfig& CombatMatchController::Config() {
    return GameConfig::Get();
}

} // namespace tf
