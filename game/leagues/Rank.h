#pragma once

#include "framework/save/Database.h"

#include <string>

namespace tf {

// One row of a league table; the player's is named "YOU".
struct Rank {
    static constexpr const char* PlayerName = "YOU";

    std::string Name;
    int Score = 0; // never below 0

    bool IsPlayer() const { return Name == PlayerName; }
    bool operator==(const Rank&) const = default;
};

TF_SAVED_RECORD(Rank, Name, Score)

} // namespace tf
