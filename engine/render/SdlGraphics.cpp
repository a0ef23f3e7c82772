/*
 * Draws pictures, triangles and text through SDL into a texture the size of the view. BeginFrame
 * makes that texture the target, the draw calls fill it, and EndFrame copies it to the window, so
 * drawing belongs between the two. Textures and fonts are made on first use, kept in maps and
 * stamped with the frame counter; BeginFrame sweeps out the stale ones now and then. Callers give
 * positions with y up, while SDL's y runs down, so y is subtracted from the view height on the
 * way.
 */
#include "engine/render/SdlGraphics.h"

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace tf::engine {

namespace {

// Textures not drawn for this many frames are let go; pictures and texts come and go with the game.
constexpr uint64_t kEvictAfterFrames = 600;
// With this spacing an unused entry goes 601 to 720 frames after its last use.
constexpr uint64_t kEvictEveryFrames = 120;

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// The font shipped with the resources wins over the system's. An empty path means neither was
// found; the error code keeps a failed lookup from throwing.
std::filesystem::path FontPath(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::error_code ec;
    auto shipped = Resources::Root() / "fonts" / file;
    if (std::filesystem::is_regular_file(shipped, ec)) return shipped;
    auto system = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / file;
    if (std::filesystem::is_regular_file(system, ec)) return system;
    return {};
}

bool Near(float a, float b) {
    return std::abs(a - b) < 0.01f;
}

// release must run before erase, as the entry holds the only handle to free. erase returns the
// next entry, so the iterator is advanced by hand only when an entry stays.
template <class Map, class Release>
void EvictUnused(Map& map, uint64_t frame, Release release) {
    for (auto it = map.begin(); it != map.end();)
        if (it->second.lastUsed + kEvictAfterFrames < frame) {
            release(it->second);
            it = map.erase(it);
        } else {
            ++it;
        }
}

} // namespace

// The SDL renderer is borrowed and must outlive this object, whose destructor still frees textures
// made with it.
SdlGraphics::SdlGraphics(SDL_Renderer* r) : renderer(r) {
    if (TTF_Init() != 0) Log::Error("Text is off: {}", TTF_GetError());
}

SdlGraphics::~SdlGraphics() {
    for (auto& [id, p] : pictures) {
        SDL_DestroyTexture(p.texture);
        if (p.silhouette) SDL_DestroyTexture(p.silhouette);
    }
    for (auto& [key, t] : texts)
        SDL_DestroyTexture(t.texture);
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [key, f] : fonts)
        TTF_CloseFont(f.font);
    if (target) SDL_DestroyTexture(target);
    TTF_Quit();
}

void SdlGraphics::BeginFrame(Vec2 viewSize, Color background) {
    // SDL makes no texture without area, so a view of zero size, such as a minimised window's,
    // becomes 1 x 1.
    int w = std::max(1, static_cast<int>(viewSize.x)), h = std::max(1, static_cast<int>(viewSize.y));
    if (!target || static_cast<int>(size.x) != w || static_cast<int>(size.y) != h) {
        if (target) SDL_DestroyTexture(target);
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!target) Log::Error("Can't make the view texture: {}", SDL_GetError());
        // The finished view replaces what is in the window instead of blending with it.
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
        size = {static_cast<float>(w), static_cast<float>(h)};
    }
    SDL_SetRenderTarget(renderer, target);
    SDL_Color bg = ToSdl(background.WithAlpha(1));
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The counter moves on before anything is drawn, so draws stamp the new number. Sweeping here
    // also means no texture is freed while a draw call still holds it.
    if (++frame % kEvictEveryFrames == 0) Evict();
}

void SdlGraphics::EndFrame(const SDL_FRect& windowRect) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // Clears the whole window to black, which leaves the bars around the view rectangle.
    SDL_RenderClear(renderer);
    if (target) SDL_RenderCopyF(renderer, target, nullptr, &windowRect);
    SDL_RenderPresent(renderer);
}

Picture SdlGraphics::Capture() const {
    Picture shot(static_cast<int>(size.x), static_cast<int>(size.y));
    if (!target) return shot;
    // The target is put back afterwards, so a capture in the middle of a frame doesn't redirect
    // the remaining draws.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, target);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot.Pixels().data(),
                             shot.Width() * 4) != 0)
        Log::Error("Can't read the view back: {}", SDL_GetError());
    SDL_SetRenderTarget(renderer, previous);
    return shot;
}

void SdlGraphics::Evict() {
    EvictUnused(pictures, frame, [](PictureTextures& p) {
        SDL_DestroyTexture(p.texture);
        if (p.silhouette) SDL_DestroyTexture(p.silhouette);
    });
    EvictUnused(texts, frame, [](TextTexture& t) { SDL_DestroyTexture(t.texture); });
    EvictUnused(fonts, frame, [](Font& f) { TTF_CloseFont(f.font); });
}

// Finds or makes the texture for a picture's Id. Pixels are uploaded once, so new contents show
// only under a new Id. If creation fails the slot stays null and the next draw tries again.
SDL_Texture* SdlGraphics::PictureTexture(const Picture& picture, bool silhouette) {
    auto& entry = pictures[picture.Id()];
    entry.lastUsed = frame;
    SDL_Texture*& slot = silhouette ? entry.silhouette : entry.texture;
    if (slot) return slot;
    std::vector<Rgba8> pixels = picture.Pixels();
    // SDL's colour modulation multiplies, so a white shape can take on any overlay colour while
    // its alpha keeps the outline.
    if (silhouette)
        for (auto& p : pixels)
            p = {255, 255, 255, p.a};
    slot = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.Width(),
                             picture.Height());
    if (!slot) {
        Log::Error("Can't make a texture of {} x {}: {}", picture.Width(), picture.Height(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(slot, nullptr, pixels.data(), picture.Width() * 4);
    SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
    return slot;
}

// Corners run bottom left, bottom right, top right, top left. A flipped quad fails the last two
// tests of upright and takes the triangle path, since a plain copy can't mirror.
void SdlGraphics::DrawTexture(SDL_Texture* texture, const Quad& c, Color color) {
    SDL_Color tint = ToSdl(color);
    bool upright = Near(c[0].y, c[1].y) && Near(c[2].y, c[3].y) && Near(c[0].x, c[3].x) &&
                   Near(c[1].x, c[2].x) && c[1].x > c[0].x && c[3].y > c[0].y;
    if (upright) {
        // The plain copy is much faster than triangles on the software renderer.
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        // The rectangle starts at the top edge: in a view 600 high, corners from y 100 to 150 give
        // a top of 450 and a height of 50.
        SDL_FRect dst{c[0].x, size.y - c[3].y, c[1].x - c[0].x, c[3].y - c[0].y};
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        return;
    }
    // Here the vertices carry the tint, so the modulation left on the cached texture by an earlier
    // copy is set back to neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // Texture rows run down, so the bottom corners get v = 1.
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {ToTarget(c[static_cast<size_t>(i)]), tint, uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
}

void SdlGraphics::DrawPicture(const Picture& picture, const Quad& corners, Color tint, Color overlay) {
    if (SDL_Texture* texture = PictureTexture(picture, false)) DrawTexture(texture, corners, tint);
    // Leaving here keeps the silhouette from being made for pictures that never have an overlay.
    if (overlay.a <= 0) return;
    // The white silhouette tinted with the overlay colour, laid over the picture by the amount.
    if (SDL_Texture* white = PictureTexture(picture, true))
        DrawTexture(white, corners, overlay.WithAlpha(overlay.a * tint.a));
}

// Three vertices in a row make one triangle, as no indices are passed. scratch keeps its capacity
// from call to call.
void SdlGraphics::FillTriangles(std::span<const Vertex> vertices) {
    scratch.clear();
    for (const auto& v : vertices)
        scratch.push_back({ToTarget(v.position), ToSdl(v.color), {0, 0}});
    SDL_RenderGeometry(renderer, nullptr, scratch.data(), static_cast<int>(scratch.size()), nullptr, 0);
}

TTF_Font* SdlGraphics::FontFor(bool bold, int size, int outline) {
    // Size takes the low 20 bits, outline the next 20 and bold bit 40. Size and outline must each
    // stay below 2^20 or keys would collide; callers clamp size to 512.
    uint64_t key = (static_cast<uint64_t>(bold) << 40) | (static_cast<uint64_t>(outline) << 20) |
                   static_cast<uint64_t>(size);
    auto& entry = fonts[key];
    entry.lastUsed = frame;
    if (entry.font) return entry.font;
    auto path = FontPath(bold);
    if (!path.empty()) entry.font = TTF_OpenFont(path.string().c_str(), size);
    if (!entry.font) {
        if (!fontMissingLogged) Log::Error("No font for text ({}): {}", path.string(), TTF_GetError());
        fontMissingLogged = true;
        // Drops the empty entry, so eviction and the destructor find only open fonts in the map.
        // The next call tries again, but the error is logged once.
        fonts.erase(key);
        return nullptr;
    }
    TTF_SetFontHinting(entry.font, TTF_HINTING_LIGHT);
    // The outline is a setting of the font object itself, which is why each width has a font of
    // its own.
    if (outline > 0) TTF_SetFontOutline(entry.font, outline);
    return entry.font;
}

// The returned pointer stays good while more texts are added, because unordered_map doesn't move
// its elements; DrawText relies on this when it collects a line. Null means no font or a text that
// couldn't be rendered.
const SdlGraphics::TextTexture* SdlGraphics::TextFor(const std::string& text, bool bold, int size,
                                                     int outline) {
    // The text comes last, so a bar inside it can't be mistaken for a separator.
    std::string key = fmt::format("{}|{}|{}|{}", bold ? 'b' : 'r', size, outline, text);
    if (auto it = texts.find(key); it != texts.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TTF_Font* font = FontFor(bold, size, outline);
    if (!font) return nullptr;
    // Rendered in white, so one texture serves all colours through modulation.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
    if (!surface) return nullptr;
    TextTexture made{SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h, frame};
    SDL_FreeSurface(surface);
    if (!made.texture) return nullptr;
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    return &texts.emplace(std::move(key), made).first->second;
}

// Measures by rendering the runs, which leaves their textures ready for DrawText. Line height
// comes from the regular font even for bold runs, as in DrawText, so the two agree. Outlines are
// not included.
Vec2 SdlGraphics::MeasureText(const RichText& text, const TextStyle& style) {
    int px = std::clamp(static_cast<int>(std::lround(style.pixelSize)), 4, 512);
    TTF_Font* font = FontFor(false, px, 0);
    if (!font) return {};
    float widest = 0;
    for (const auto& line : text.lines) {
        float w = 0;
        for (const auto& run : line.runs)
            if (const TextTexture* t = TextFor(run.text, run.bold, px, 0)) w += static_cast<float>(t->width);
        widest = std::max(widest, w);
    }
    return {widest, static_cast<float>(TTF_FontLineSkip(font) * static_cast<int>(text.lines.size()))};
}

void SdlGraphics::DrawText(const RichText& text, Vec2 anchor, const TextStyle& style) {
    int px = std::clamp(static_cast<int>(std::lround(style.pixelSize)), 4, 512);
    // A thin outline is kept visible: 0.3 rounds to 0 but is raised to 1 pixel.
    int outline = style.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.outlineWidth))) : 0;
    TTF_Font* font = FontFor(false, px, 0);
    if (!font) return;
    float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    // The anchor is the vertical middle of the block. In a view 600 high, with anchor.y 300 and
    // two lines of 30, top is 270 and the block ends at 330.
    float top = size.y - anchor.y - lineSkip * static_cast<float>(text.lines.size()) / 2;

    std::vector<LaidRun> laid;
    for (const auto& line : text.lines) {
        laid.clear();
        float width = 0;
        for (const auto& run : line.runs) {
            const TextTexture* fill = TextFor(run.text, run.bold, px, 0);
            if (!fill) continue;
            const TextTexture* edge = outline > 0 ? TextFor(run.text, run.bold, px, outline) : nullptr;
            // A run's own colour is still multiplied by the style's alpha, so coloured words fade
            // along with the rest.
            Color c = run.color ? run.color->WithAlpha(run.color->a * style.color.a) : style.color;
            laid.push_back({fill, edge, c});
            width += static_cast<float>(fill->width);
        }
        float left = style.alignment == TextAlignment::Left     ? anchor.x
                     : style.alignment == TextAlignment::Center ? anchor.x - width / 2
                                                                : anchor.x - width;
        // Whole pixels keep the letters sharp, as centring can give a half.
        left = std::round(left);
        // Outlines first, so no run's outline covers its neighbour's letters.
        for (bool edges : {true, false}) {
            float x = left;
            for (const auto& run : laid) {
                const TextTexture* t = edges ? run.outline : run.fill;
                if (t) {
                    // An outlined texture is larger by the outline width on each side, so it is
                    // shifted back by that much to sit behind its letters.
                    float o = edges ? static_cast<float>(outline) : 0;
                    SDL_Color c = ToSdl(edges ? style.outlineColor : run.color);
                    SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(t->texture, c.a);
                    SDL_FRect dst{x - o, std::round(top) - o, static_cast<float>(t->width),
                                  static_cast<float>(t->height)};
                    SDL_RenderCopyF(renderer, t->texture, nullptr, &dst);
                }
                // Both passes advance by the fill's width, even where an outline is missing, so
                // they stay aligned.
                x += static_cast<float>(run.fill->width);
            }
        }
        top += lineSkip;
    }
}

} // namespace tf::engine
