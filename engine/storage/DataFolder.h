#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tf::engine {

// Files in the persistent data folder of the running engine, named relative to it.
// Every write goes to a fresh temporary file of its own beside the target, made exclusively (never
// through a link planted there), flushed to disk and then renamed over the old file, so a crash
// leaves either the old or the new content, never a mix, and a link where the file stands is
// replaced, not written through.
class DataFolder {
public:
    // What a temporary file's name adds to its target's: ".tmp-" and six random characters.
    static constexpr std::string_view TemporaryMark = ".tmp-";
    // Unreadable files kept aside per name; older ones are removed.
    static constexpr int KeptAsideCount = 3;

    static std::filesystem::path Path();

    static bool Exists(const std::string& name);
    // Empty when the file is missing or cannot be read; the reason goes to error.
    static std::optional<std::string> Read(const std::string& name, std::string& error);
    static bool Write(const std::string& name, std::string_view bytes, std::string& error);
    // True when the file is gone afterwards (also when it never existed).
    static bool Delete(const std::string& name, std::string& error);
    // Renames a file that could not be read to name + ".unreadable-<UTC time>", so that nothing
    // written later replaces it; keeps the last KeptAsideCount of them. The new path once renamed
    // (a folder that cannot be flushed afterwards is only warned about), or empty with the reason in
    // error.
    static std::optional<std::filesystem::path> KeepAside(const std::string& name, std::string& error);

    // The atomic write itself, for any path.
    static bool WriteAtomically(const std::filesystem::path& file, std::string_view bytes,
                                std::string& error);
    // Removes the temporary files a killed writer left in folder; only for the folder's one user.
    static void RemoveLeftoverTemporaries(const std::filesystem::path& folder);
};

} // namespace tf::engine
