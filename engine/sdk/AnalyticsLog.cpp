/*
 * Appends one JSON object per line to a file in the data folder, opening and closing it around
 * each write.
 */
#include "engine/sdk/AnalyticsLog.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tf::engine {

bool AnalyticsLog::Append(const std::string& service, const std::string& event,
                          nlohmann::ordered_json params) {
    nlohmann::ordered_json line{{"service", service}, {"event", event}, {"params", std::move(params)}};
    std::string text = line.dump() + "\n";
    auto path = DataFolder::Path() / FileName;
    // O_APPEND places each write at the file's current end; mode 0600 counts only when this call
    // creates the file.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Saved before close(), which may overwrite errno.
    int error = errno;
    if (fd >= 0) ::close(fd);
    // One flag for the whole process: after the first warning, later failures show only in the
    // return value.
    static bool told = false;
    if (!written && !told) {
        told = true;
        Log::Warning("Analytics events cannot be written to {}: {}", path.string(), std::strerror(error));
    }
    return written;
}

} // namespace tf::engine
