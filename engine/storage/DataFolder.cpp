/*
 * Reads, replaces, deletes and sets aside files in the engine's data folder, reporting failures
 * through an error string. Write goes through WriteAtomically, whose steps must keep their order:
 * write the temporary, flush it, close it, rename it, flush the folder. KeepAside moves a file
 * away by rename and then prunes older copies. RemoveLeftoverTemporaries recognises by name alone
 * what CreateTemporary makes, so the two have to agree on the form of that name.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tf::engine {

namespace {

// Takes its reason from errno, so it has to be called straight after the failing call, before a
// close or unlink can change it.
std::string Reason(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than asked: of 10 bytes it may take 4, and the loop goes on
        // with the other 6.
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The rename is only durable once the folder's entry list is on disk too.
bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason("cannot open folder", folder);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = Reason("cannot flush folder", folder);
    ::close(fd);
    return ok;
}

// A new file of its own beside file, opened for writing: made exclusively, so nothing already
// there, a planted link included, is ever opened. Its path goes to temp.
int CreateTemporary(const std::filesystem::path& file, std::filesystem::path& temp) {
    std::string pattern = file.string() + std::string(DataFolder::TemporaryMark) + "XXXXXX";
    // mkostemp puts the chosen name into pattern itself, so temp is set only afterwards. It
    // creates the file with mode 0600, which the rename carries over to the target.
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC | O_NOFOLLOW);
    temp = pattern;
    return fd;
}

// A link counts too, dangling or not.
bool EntryExists(const std::filesystem::path& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Each field has a fixed width, so sorting names as text sorts them by time, which PruneKeptAside
// relies on.
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(Clock::Now());
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Removes the oldest kept-aside copies beyond the last few, by the time in their names; never the
// newest one, which may share its second with older ones.
void PruneKeptAside(const std::filesystem::path& folder, const std::string& prefix,
                    const std::filesystem::path& newest) {
    std::vector<std::filesystem::path> older;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().filename().string().starts_with(prefix) && entry.path() != newest)
            older.push_back(entry.path());
    std::sort(older.begin(), older.end());
    // The newest copy is not in older but counts towards the limit of 3, so 2 older ones stay:
    // with 4 in the list, i = 0 and 1 are removed and i = 2 stops, as 5 < 5 fails. Adding on both
    // sides instead of subtracting keeps the unsigned size from wrapping on a short list.
    for (size_t i = 0; i + DataFolder::KeptAsideCount < older.size() + 1; ++i)
        ::unlink(older[i].c_str());
}

} // namespace

std::filesystem::path DataFolder::Path() {
    return Context::Current().DataPath();
}

bool DataFolder::Exists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::exists(Path() / name, ec);
}

std::optional<std::string> DataFolder::Read(const std::string& name, std::string& error) {
    auto path = Path() / name;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason("cannot open", path);
        return std::nullopt;
    }
    std::string bytes;
    char block[16384];
    for (;;) {
        ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason("cannot read", path);
            ::close(fd);
            return std::nullopt;
        }
        // End of file; an empty file thus gives an empty string, not an empty optional.
        if (n == 0) break;
        bytes.append(block, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool DataFolder::Write(const std::string& name, std::string_view bytes, std::string& error) {
    return WriteAtomically(Path() / name, bytes, error);
}

bool DataFolder::Delete(const std::string& name, std::string& error) {
    std::error_code ec;
    // remove sets no error for a missing file, so checking ec alone lets that case count as
    // success.
    std::filesystem::remove(Path() / name, ec);
    if (ec) {
        error = "cannot delete " + (Path() / name).string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool DataFolder::WriteAtomically(const std::filesystem::path& file, std::string_view bytes,
                                 std::string& error) {
    auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }
    std::filesystem::path temp;
    int fd = CreateTemporary(file, temp);
    if (fd < 0) {
        error = Reason("cannot create a file in", folder);
        return false;
    }
    bool written = WriteAll(fd, bytes);
    if (!written) error = Reason("cannot write", temp);
    // Without this flush, a crash after the rename could leave the target's name on a file whose
    // bytes never reached the disk.
    if (written && ::fsync(fd) != 0) {
        error = Reason("cannot flush", temp);
        written = false;
    }
    // Some file systems report a failed write only at close. The descriptor is closed in either
    // case, but an earlier error is the one kept.
    if (::close(fd) != 0 && written) {
        error = Reason("cannot close", temp);
        written = false;
    }
    if (written && std::rename(temp.c_str(), file.c_str()) != 0) {
        error = Reason("cannot replace", file);
        written = false;
    }
    if (!written) {
        ::unlink(temp.c_str());
        return false;
    }
    // The new content already stands under the target's name here; false means only that the
    // folder could not be flushed.
    return SyncFolder(folder, error);
}

std::optional<std::filesystem::path> DataFolder::KeepAside(const std::string& name, std::string& error) {
    auto file = Path() / name;
    std::string prefix = name + ".unreadable-";
    auto aside = Path() / (prefix + UtcStamp());
    // rename would silently replace an existing entry, so a free name is sought first: the bare
    // stamp, then the stamp with -2, -3 and so on.
    for (int n = 2; EntryExists(aside); ++n)
        aside = Path() / (prefix + UtcStamp() + "-" + std::to_string(n));
    if (std::rename(file.c_str(), aside.c_str()) != 0) {
        error = Reason("cannot rename", file);
        return std::nullopt;
    }
    PruneKeptAside(Path(), prefix, aside);
    // The rename is done either way: the file is out of the way, though a crash now might undo it.
    if (std::string unsynced; !SyncFolder(Path(), unsynced))
        Log::Warning("Kept {} aside as {}, not yet on disk: {}", name, aside.filename().string(), unsynced);
    return aside;
}

void DataFolder::RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
    // Has to equal the number of X characters in CreateTemporary's pattern.
    constexpr size_t RandomPart = 6;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        auto mark = name.rfind(TemporaryMark);
        // The mark and six characters must end the name: "keyvalue.json.tmp-a1B2c3" has 13 + 5 + 6
        // = 24 characters and goes, while "notes.tmp-old" has 13 instead of 16 and stays.
        if (mark != std::string::npos && name.size() == mark + TemporaryMark.size() + RandomPart)
            ::unlink(entry.path().c_str());
    }
}

} // namespace tf::engine
