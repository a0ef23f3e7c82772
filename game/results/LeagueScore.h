#pragma once

namespace tf {

// The player's league score, kept in the save; matches add to it and take from it.
class LeagueScore {
public:
    static constexpr const char* Key = "league_score";

    static int Get();
    // The score never goes below 0.
    static void Change(int delta);
};

} // namespace tf
