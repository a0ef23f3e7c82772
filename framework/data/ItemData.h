#pragma once

#include <string>

namespace tf {

// An idle-arcade item, a row of ITEM_DATA.
struct ItemData {
    std::string id;
    std::string image;
    std::string producePrefab;
    std::string harvestPrefab;
    bool showOnHUD = false;
};

} // namespace tf
