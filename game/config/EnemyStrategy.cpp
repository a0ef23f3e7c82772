/*
 * Converts an enemy strategy to and from JSON, with the same nine keys in both directions.
 */
#include "game/config/EnemyStrategy.h"

#include "framework/data/WholeNumber.h"

namespace tf {

// nlohmann::json finds this pair by argument-dependent lookup, so both must keep their names and
// stay in the namespace of EnemyStrategy.
void to_json(nlohmann::json& j, const EnemyStrategy& s) {
    j = {{"ExtraCogsAtStart", s.ExtraCogsAtStart},
         {"ExtraCogsPerTurn", s.ExtraCogsPerTurn},
         {"MergeChance", s.MergeChance},
         {"MergeMinimumPieces", s.MergeMinimumPieces},
         {"ReconnectChance", s.ReconnectChance},
         {"TickerConnectChance", s.TickerConnectChance},
         {"SpawnAtTickerChance", s.SpawnAtTickerChance},
         {"ExtraUnitLevels", s.ExtraUnitLevels},
         {"BuyLimitPerTurn", s.BuyLimitPerTurn}};
}

// at throws on a missing key, so no key is optional. Fields read before the exception keep their
// new values.
void from_json(const nlohmann::json& j, EnemyStrategy& s) {
    // Whole numbers go through GetWholeNumber because a plain get_to into an int would cut 2.5
    // down to 2 without an error.
    GetWholeNumber(j.at("ExtraCogsAtStart"), s.ExtraCogsAtStart);
    GetWholeNumber(j.at("ExtraCogsPerTurn"), s.ExtraCogsPerTurn);
    j.at("MergeChance").get_to(s.MergeChance);
    GetWholeNumber(j.at("MergeMinimumPieces"), s.MergeMinimumPieces);
    j.at("ReconnectChance").get_to(s.ReconnectChance);
    j.at("TickerConnectChance").get_to(s.TickerConnectChance);
    j.at("SpawnAtTickerChance").get_to(s.SpawnAtTickerChance);
    GetWholeNumber(j.at("ExtraUnitLevels"), s.ExtraUnitLevels);
    GetWholeNumber(j.at("BuyLimitPerTurn"), s.BuyLimitPerTurn);
}

} // namespace tf
