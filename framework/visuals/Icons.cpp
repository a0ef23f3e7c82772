/*
 * Resolves icon names to pictures through a cache, then a PNG file, then the installed fallback.
 * The cache lives in a singleton, while the fallback belongs to the running engine.
 */
#include "framework/visuals/Icons.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/render/PictureFile.h"
#include "engine/storage/Resources.h"
#include "framework/core/Singleton.h"

#include <unordered_map>

namespace tf::Utils {

namespace {

constexpr const char* kFolder = "Icons";

// The pictures found so far by name, a fresh one per test run.
struct IconLibrary : Singleton<IconLibrary> {
    std::unordered_map<std::string, engine::PicturePtr> icons;
};

// What the running engine draws for an icon without a file.
struct InstalledFallback {
    IconFallback fallback;
};

IconFallback& Fallback() {
    return engine::Context::Current().Owned<InstalledFallback>().fallback;
}

engine::PicturePtr LoadPng(const std::string& name) {
    std::filesystem::path relative = std::filesystem::path(kFolder) / (name + ".png");
    // A missing file is no error, as the fallback may know the name; a file that cannot be read is
    // logged and then tried with the fallback too.
    if (!engine::Resources::Exists(relative)) return nullptr;
    std::filesystem::path file = engine::Resources::Root() / relative;
    std::string error;
    engine::PicturePtr picture = engine::LoadPictureFile(file, error);
    if (!picture) engine::Log::Error("Icons: cannot read {}: {}", file.string(), error);
    return picture;
}

} // namespace

engine::PicturePtr GetIcon(const std::string& name) {
    auto& icons = IconLibrary::Instance().icons;
    // A stored nullptr also counts as found, so an unknown name is neither searched for nor logged
    // again.
    if (auto it = icons.find(name); it != icons.end()) return it->second;
    engine::PicturePtr icon = LoadPng(name);
    if (!icon && Fallback()) icon = Fallback()(name);
    if (!icon) engine::Log::Warning("Icons: no picture named {}", name);
    icons.emplace(name, icon);
    return icon;
}

void SetIconFallback(IconFallback fallback) {
    Fallback() = std::move(fallback);
    // Tested first so that the library is not created merely to be emptied.
    if (IconLibrary::Exists()) IconLibrary::Instance().icons.clear();
}

} // namespace tf::Utils
