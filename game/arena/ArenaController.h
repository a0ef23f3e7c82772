#pragma once

#include "engine/core/Event.h"
#include "framework/core/Singleton.h"
#include "game/config/ArenaData.h"
#include "game/config/GearData.h"
#include "game/config/UnitData.h"
#include "game/config/User.h"

#include <vector>

namespace tf {

// The player's road through the arenas: total wins, the current arena and the wins in it, saved
// in the save database and counted at the end of every won match.
class ArenaController : public Singleton<ArenaController> {
public:
    static constexpr const char* TotalWinsKey = "total_wins";
    static constexpr const char* ArenaWinsKey = "arena_wins";
    static constexpr const char* ArenaIndexKey = "arena_index";

    int TotalWins() const { return totalWins; }
    int ArenaWins() const { return arenaWins; }
    int ArenaIndex() const { return arenaIndex; }

    // One per entry of GameConfig.ArenaThresholds; index = arena index.
    std::vector<ArenaData> Arenas;
    // A new arena was reached and not announced yet; not saved.
    bool IsNewArenaUnseen = false;

    // The arena at index clamped into the list; an empty record when there is no arena at all.
    ArenaData GetArena(int index) const;
    // At least `battle` wins in `arena`, or beyond it.
    bool IsBattlePassed(int arena, int battle) const;
    // Unlocked in the current arena with its current wins.
    bool IsUnlocked(const UnitData& unit) const { return unit.IsUnlockedAt(arenaIndex, arenaWins); }
    bool IsUnlocked(const GearData& gear) const { return gear.IsUnlockedAt(arenaIndex, arenaWins); }
    // Turns each side plays per round in the current arena.
    int TurnsPerRound() const;
    void OnMatchEnd(User winner);
    void MarkBattleWon();
    // Moves the progress to that arena with that many wins there, saved at the next save (the balance
    // simulator plays every match in one arena).
    void SetProgress(int arena, int wins);

protected:
    void Initialize() override;

private:
    int totalWins = 0;
    int arenaWins = 0;
    int arenaIndex = 0;
    engine::ScopedConnection matchEnd;
};

} // namespace tf
