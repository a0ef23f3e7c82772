/*
 * Holds the product ids in two lists, read from JSON under the same member names; the list an id
 * stands in decides the type IAPManager registers it as and how its purchase is handled.
 */
#pragma once

#include "framework/core/ConfigAsset.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tf {

struct ConsumableItem {
    std::string Id;
};
struct NonConsumableItem {
    std::string Id;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ConsumableItem, Id)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(NonConsumableItem, Id)

// The products the game registers with the store, resources/config/IAPConfig.json.
struct IAPConfig : ConfigAsset {
    std::vector<ConsumableItem> Consumables;
    std::vector<NonConsumableItem> NonConsumables;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(IAPConfig, Consumables, NonConsumables)

} // namespace tf
