/*
 * Tracks the live contexts in a list whose last entry is the current one, numbers the service
 * slots and works out the data and resource folders. Creating a context or making it current puts
 * it at the end of the list. Using an absent engine or a required part that was not provided logs
 * an error and aborts.
 */
#include "engine/core/Context.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace tf::engine {

Context::Context(EngineConfig c) : config(std::move(c)) {
    live.push_back(this);
    current = this;
}

Context::~Context() {
    StopBeingCurrent();
}

void Context::MakeCurrent() {
    if (current == this) return;
    std::erase(live, this);
    live.push_back(this);
    current = this;
}

void Context::StopBeingCurrent() {
    // Erasing is harmless when this context already left, so the destructor can repeat an earlier
    // call. With A, B and C live, removing B leaves C current.
    std::erase(live, this);
    current = live.empty() ? nullptr : live.back();
}

void Context::NoEngine() {
    Log::Error("No engine is running");
    std::abort();
}

size_t Context::NextSlot() {
    static size_t next = 0;
    // Slots index the services array, so the last one is kSlots - 1.
    if (next == kSlots) {
        // Runs before main, ahead of the log.
        std::fputs("More kinds of engine parts than Context::kSlots\n", stderr);
        std::abort();
    }
    return next++;
}

void Context::Missing() {
    Log::Error("The running engine provides no such part");
    std::abort();
}

std::filesystem::path Context::DataPath() const {
    if (!config.dataDir.empty()) return config.dataDir;
    std::string folder = config.productName;
    std::transform(folder.begin(), folder.end(), folder.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A variable set to an empty string counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / folder;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / folder;
    return std::filesystem::current_path() / (folder + "-data");
}

std::filesystem::path Context::ResourcesPath() const {
    if (!config.resourcesDir.empty()) return config.resourcesDir;
    return std::filesystem::path("resources");
}

} // namespace tf::engine
