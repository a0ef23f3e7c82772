#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tf::engine {

// Text assets shipped in the resource folder, read by relative path ("config/GameConfig.json").
class Resources {
public:
    static std::filesystem::path Root();
    static std::optional<std::string> ReadText(const std::filesystem::path& relative);
    static bool Exists(const std::filesystem::path& relative);
};

} // namespace tf::engine
