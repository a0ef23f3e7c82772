#include "engine/storage/DataFolder.h"

#include "engine/core/Context.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tf::engine {

namespace {

std::string Reason(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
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
    auto temp = file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot create", temp);
        return false;
    }
    bool written = WriteAll(fd, bytes);
    if (!written) error = Reason("cannot write", temp);
    if (written && ::fsync(fd) != 0) {
        error = Reason("cannot flush", temp);
        written = false;
    }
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
    return SyncFolder(folder, error);
}

} // namespace tf::engine
