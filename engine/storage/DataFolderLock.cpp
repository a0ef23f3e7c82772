/*
 * Claims a data folder for one process with a non-blocking flock on a file in it. Take makes the
 * folder, opens the file and locks it, and only then writes its process id and clears leftovers.
 * The lock lasts as long as the open descriptor, which one DataFolderLock owns at a time; a move
 * passes it on and leaves -1 behind, which the destructor skips.
 */
#include "engine/storage/DataFolderLock.h"

#include "engine/storage/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

namespace tf::engine {

namespace {

std::string HolderOf(int fd) {
    char text[32] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    // A failed read or a file still empty, as before the holder has written its id, ends up as
    // "another process".
    std::string_view pid(text, n > 0 ? static_cast<size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.remove_suffix(1);
    return pid.empty() ? "another process" : "process " + std::string(pid);
}

// Only for the second game's message: the lock holds without it.
void WriteHolder(int fd) {
    std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or a shorter id would leave the tail of a longer one: "99" written over
    // "12345" would read as 99, then 45 on the next line.
    if (::ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
}

} // namespace

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder,
                                                   const std::string& fileName, std::string& error,
                                                   Refusal* refusal) {
    auto refuse = [refusal](Refusal why) {
        if (refusal) *refusal = why;
        return std::nullopt;
    };
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the data folder " + folder.string() + ": " + ec.message();
        return refuse(Refusal::Unusable);
    }
    auto path = folder / fileName;
    // Opened without O_TRUNC, since a refused caller still has to read the holder's id from it.
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and, with it,
    // the lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open the lock file " + path.string() + ": " + std::strerror(errno);
        return refuse(Refusal::Unusable);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        bool held = errno == EWOULDBLOCK;
        error = held ? "the data folder " + folder.string() + " is in use by " + HolderOf(fd)
                     : "cannot lock " + path.string() + ": " + std::strerror(errno);
        ::close(fd);
        return refuse(held ? Refusal::InUse : Refusal::Unusable);
    }
    WriteHolder(fd);
    // Must follow the lock: by its name, a running writer's temporary cannot be told from a
    // leftover.
    DataFolder::RemoveLeftoverTemporaries(folder);
    return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd(other.fd) {
    other.fd = -1;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) ::close(fd);
        fd = other.fd;
        other.fd = -1;
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    // Closing drops the lock; the file stays, so a waiting game never locks a file being removed.
    if (fd >= 0) ::close(fd);
}

} // namespace tf::engine
