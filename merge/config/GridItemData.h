#pragma once

#include <string>

namespace tf {

// One item of a merge chain, a row of GRID_ITEMS. Two of it become mergeResult; empty ends the chain.
struct GridItemData {
    std::string id;
    std::string type;
    int level = 0;
    std::string mergeResult;
    std::string icon;
    std::string prefabId;
};

} // namespace tf
