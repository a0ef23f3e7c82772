#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace tf::engine {

// Where the analytics stand-ins send their events: one JSON object per line appended to
// analytics.jsonl in the data folder, {"service", "event", "params"} with the parameters in the order
// they were given. The file is opened for each line and never through a link planted in its place.
class AnalyticsLog {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    // False (logged once) when the line could not be written.
    static bool Append(const std::string& service, const std::string& event, nlohmann::ordered_json params);
};

} // namespace tf::engine
