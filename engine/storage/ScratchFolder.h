#pragma once

#include <filesystem>

namespace tf::engine {

// A new, empty folder of its own below parent, removed with everything in it when this goes: for runs
// that must leave no saved state behind (autoplay, simulations, tests, benchmarks). Throws
// std::filesystem::filesystem_error when no folder can be made, rather than let a run fall back on
// the player's own data folder.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::filesystem::path& parent = std::filesystem::temp_directory_path());
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path path;
};

} // namespace tf::engine
