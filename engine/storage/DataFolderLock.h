#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tf::engine {

// One game per data folder: an advisory lock on a lock file in the folder, named by the game, held
// for as long as this lives (the system drops it when the process ends, however it ends). The file
// holds the process id of its holder, so a second game can say who has the folder.
class DataFolderLock {
public:
    enum class Refusal { InUse, Unusable };
    // Takes the lock of folder on its file fileName, making the folder when it is missing, and
    // removes what writers killed in the middle of a write left there. Empty when the lock cannot be
    // had: another process holds it, or the folder cannot be used at all (a file, read-only); why
    // goes to refusal and error.
    static std::optional<DataFolderLock> Take(const std::filesystem::path& folder,
                                              const std::string& fileName, std::string& error,
                                              Refusal* refusal = nullptr);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd(fd) {}

    int fd = -1;
};

} // namespace tf::engine
