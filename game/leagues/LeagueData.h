#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace tf {

// One league of the table: its key, the name shown as it stands and its icon's picture name.
struct LeagueData {
    std::string Id;
    std::string Name;
    std::string Icon;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LeagueData, Id, Name, Icon)

} // namespace tf
