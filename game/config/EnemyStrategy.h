#pragma once

#include <nlohmann/json.hpp>

namespace tf {

// One opponent difficulty, as the enemy board AI plays it.
struct EnemyStrategy {
    int ExtraCogsAtStart = 0;
    int ExtraCogsPerTurn = 0;
    float MergeChance = 0.85f;
    int MergeMinimumPieces = 8;
    float ReconnectChance = 1.0f;
    float TickerConnectChance = 1.0f;
    float SpawnAtTickerChance = 0.5f;
    int ExtraUnitLevels = 0;
    int BuyLimitPerTurn = 2;
};

void to_json(nlohmann::json& j, const EnemyStrategy& s);
// Every field required; a whole-number field that holds a fraction fails like a mistyped one.
void from_json(const nlohmann::json& j, EnemyStrategy& s);

} // namespace tf
