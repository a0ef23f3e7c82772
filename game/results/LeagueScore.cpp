/*
 * Reads and writes the score through the save database, where a missing entry reads as 0.
 */
#include "game/results/LeagueScore.h"

#include "framework/save/Database.h"

#include <algorithm>

namespace tf {

int LeagueScore::Get() {
    return Database::Instance().GetData(Key, 0);
}

void LeagueScore::Change(int delta) {
    Database::Instance().SetData(Key, std::max(0, Get() + delta), true);
}

} // namespace tf
