#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tf::engine {

// Files in the persistent data folder of the running engine, named relative to it.
// Every write goes to a temporary file that is flushed to disk and then renamed over the old
// file, so a crash leaves either the old or the new content, never a mix.
class DataFolder {
public:
    static std::filesystem::path Path();

    static bool Exists(const std::string& name);
    // Empty when the file is missing or cannot be read; the reason goes to error.
    static std::optional<std::string> Read(const std::string& name, std::string& error);
    static bool Write(const std::string& name, std::string_view bytes, std::string& error);
    // True when the file is gone afterwards (also when it never existed).
    static bool Delete(const std::string& name, std::string& error);

    // The atomic write itself, for any path.
    static bool WriteAtomically(const std::filesystem::path& file, std::string_view bytes,
                                std::string& error);
};

} // namespace tf::engine
