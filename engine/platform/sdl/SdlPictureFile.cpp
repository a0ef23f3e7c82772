/*
 * Decodes an image file with SDL_image into a Picture of RGBA bytes, or returns null with the
 * library's message in error.
 */
#include "engine/render/PictureFile.h"

#include <SDL_image.h>

#include <cstring>

namespace tf::engine {

PicturePtr LoadPictureFile(const std::filesystem::path& file, std::string& error) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check, so a failed conversion does not leak the decoded image.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return nullptr;
    }
    auto picture = std::make_shared<Picture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row, since a surface's pitch may include padding that the picture's tightly
    // packed rows lack.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&picture->Pixels()[size_t(y) * size_t(rgba->w)],
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * sizeof(Rgba8));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

} // namespace tf::engine
