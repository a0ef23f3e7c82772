#include "engine/storage/DeviceId.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

#include <algorithm>
#include <fmt/core.h>
#include <map>
#include <random>

namespace tf::engine {

namespace {

bool IsValid(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Not the game's seeded random: two devices must not share an identifier.
std::string Generate() {
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i)
        id += fmt::format("{:08x}", device());
    return id;
}

// The identifiers the running engine has handed out.
struct KnownIds {
    std::map<std::string, std::string> byFolder;
};

} // namespace

std::string DeviceId::Get() {
    // Remembered per data folder, so the answer holds even when the folder cannot be written.
    auto& known = Context::Current().Owned<KnownIds>().byFolder;
    std::string folder = DataFolder::Path().string();
    if (auto it = known.find(folder); it != known.end()) return it->second;

    std::string error;
    if (DataFolder::Exists(FileName)) {
        auto text = DataFolder::Read(FileName, error);
        if (text && IsValid(*text)) return known[folder] = *text;
        Log::Warning("Device identifier in {} is unreadable, making a new one", folder);
    }
    std::string id = Generate();
    if (!DataFolder::Write(FileName, id, error)) Log::Error("Device identifier not kept: {}", error);
    return known[folder] = id;
}

} // namespace tf::engine
