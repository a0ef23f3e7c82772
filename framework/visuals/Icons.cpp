#include "framework/visuals/Icons.h"

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "framework/core/Singleton.h"

#include <SDL_image.h>

#include <cstring>
#include <unordered_map>

namespace tf::Utils {

namespace {

constexpr const char* kFolder = "Icons";

// The pictures found so far by name, a fresh one per test run.
struct IconLibrary : Singleton<IconLibrary> {
    std::unordered_map<std::string, engine::PicturePtr> icons;
};

IconFallback& Fallback() {
    static IconFallback fallback;
    return fallback;
}

engine::PicturePtr LoadPng(const std::string& name) {
    std::filesystem::path relative = std::filesystem::path(kFolder) / (name + ".png");
    if (!engine::Resources::Exists(relative)) return nullptr;
    std::string file = (engine::Resources::Root() / relative).string();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        engine::Log::Error("Icons: cannot read {}: {}", file, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        engine::Log::Error("Icons: cannot convert {}: {}", file, SDL_GetError());
        return nullptr;
    }
    auto picture = std::make_shared<engine::Picture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&picture->Pixels()[size_t(y) * size_t(rgba->w)],
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * sizeof(engine::Rgba8));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

} // namespace

engine::PicturePtr GetIcon(const std::string& name) {
    auto& icons = IconLibrary::Instance().icons;
    if (auto it = icons.find(name); it != icons.end()) return it->second;
    engine::PicturePtr icon = LoadPng(name);
    if (!icon && Fallback()) icon = Fallback()(name);
    if (!icon) engine::Log::Warning("Icons: no picture named {}", name);
    icons.emplace(name, icon);
    return icon;
}

void SetIconFallback(IconFallback fallback) {
    Fallback() = std::move(fallback);
    if (IconLibrary::Exists()) IconLibrary::Instance().icons.clear();
}

} // namespace tf::Utils
