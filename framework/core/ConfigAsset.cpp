/*
 * Reads and parses a configuration file, turning a missing file or text that is not JSON into a
 * logged error and an empty result, so callers have no parse error to catch.
 */
#include "framework/core/ConfigAsset.h"

#include "engine/storage/Resources.h"

namespace tf {

std::optional<nlohmann::json> ReadConfigJson(const std::string& path) {
    auto text = engine::Resources::ReadText(path);
    if (!text) {
        engine::Log::Error("Configuration asset {} is missing", path);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        // The message carries the line and column.
        engine::Log::Error("Configuration asset {}: {}", path, e.what());
        return std::nullopt;
    }
}

} // namespace tf
