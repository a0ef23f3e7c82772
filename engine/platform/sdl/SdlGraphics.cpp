/*
 * Draws pictures, text and plain triangles with SDL's renderer into an off-screen view texture,
 * which is then copied to the window. A frame runs from BeginFrame through the draw calls to
 * EndFrame. Positions come in with y growing upwards and are flipped to SDL's rows using the view
 * height. Pictures, resized or turned copies, texts and fonts each have a cache whose entries note
 * the frame of their last use, and BeginFrame regularly drops the stale ones. On a software
 * renderer pictures come from ready-made copies where possible, with scaling or triangles as the
 * fallback.
 */
#include "engine/platform/sdl/SdlGraphics.h"

#include "engine/core/Log.h"
#include "engine/render/Resample.h"
#include "engine/storage/Resources.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace tf::engine {

namespace {

// Textures not drawn for this many frames are let go; pictures and texts come and go with the game.
constexpr uint64_t kEvictAfterFrames = 600;
// Each sweep walks the caches in full, so it runs only now and then. An entry last used in frame
// 100 is stale after frame 700 and goes in the sweep of frame 720.
constexpr uint64_t kEvictEveryFrames = 120;
// Sized and turned copies made per frame; past it pictures are drawn scaled or as triangles for the
// frame, so a zooming camera does not stall on making copies of everything at once.
constexpr int kCopiesPerFrame = 16;

// Clamps first, so values outside 0 to 1 can't wrap around in the byte, then rounds to the
// nearest: 0.5 becomes 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// The game's own font folder comes before the system's. The error code overload makes a missing
// folder count as "not there" instead of throwing; an empty path means neither place has the font.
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

// Which of the eight upright images of a picture (quarter turns, mirrored or not) a quad shows:
// bit 0 when the picture's x runs vertically, bit 1 when its x runs left or down, bit 2 when its y
// runs down or left. -1 when the quad is turned by another angle.
int Orientation(const Quad& c) {
    // Corners run from the picture's bottom left to bottom right, top right and top left, so u is
    // its x axis and v its y axis. Upright gives 0, mirrored left to right gives 2, and a quarter
    // turn anticlockwise, with u up and v to the left, gives 1 | 4 = 5. A quad with a side of
    // almost no length has no direction and counts as turned.
    Vec2 u = c[1] - c[0], v = c[3] - c[0];
    if (u.SqrLength() < 1e-6f || v.SqrLength() < 1e-6f) return -1;
    if (Near(u.y, 0) && Near(v.x, 0)) return (u.x < 0 ? 2 : 0) | (v.y < 0 ? 4 : 0);
    if (Near(u.x, 0) && Near(v.y, 0)) return 1 | (u.y < 0 ? 2 : 0) | (v.x < 0 ? 4 : 0);
    return -1;
}

// Turned copies are made in steps of this many degrees; finer steps would make more copies than they
// show.
constexpr float kTurnStep = 2;

// Calls release on each stale entry before erasing it, because the maps hold raw SDL handles that
// erasing alone would leak.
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

// The picture's shape in white, for the overlay colour of a hit flash.
void Whiten(std::vector<Rgba8>& pixels) {
    for (auto& p : pixels)
        p = {255, 255, 255, p.a};
}

} // namespace

// The software flag set here selects the drawing path in DrawPicture. A failed TTF_Init is only
// logged, so pictures and triangles still draw.
SdlGraphics::SdlGraphics(SDL_Renderer* r) : renderer(r) {
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (TTF_Init() != 0) Log::Error("Text is off: {}", TTF_GetError());
}

// The textures belong to the renderer, so this must run while the renderer still exists;
// SdlBackend resets its graphics first for that reason. Fonts have to be closed before TTF_Quit.
SdlGraphics::~SdlGraphics() {
    for (auto& [id, p] : pictures)
        for (SDL_Texture* t : p.textures)
            if (t) SDL_DestroyTexture(t);
    for (auto& [key, t] : sized)
        SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : texts)
        SDL_DestroyTexture(t.texture);
    for (auto& [key, f] : fonts)
        TTF_CloseFont(f.font);
    if (target) SDL_DestroyTexture(target);
    TTF_Quit();
}

// The view texture is kept between frames and made anew only when the whole-pixel view size
// changes. The size is at least 1 x 1, as SDL can't make an empty texture.
void SdlGraphics::BeginFrame(Vec2 viewSize, Color background) {
    int w = std::max(1, static_cast<int>(viewSize.x)), h = std::max(1, static_cast<int>(viewSize.y));
    if (!target || static_cast<int>(size.x) != w || static_cast<int>(size.y) != h) {
        if (target) SDL_DestroyTexture(target);
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!target) Log::Error("Can't make the view texture: {}", SDL_GetError());
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
        size = {static_cast<float>(w), static_cast<float>(h)};
    }
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetClipRect(renderer, nullptr); // a clip left by the last frame's interface must not stay
    SDL_Color bg = ToSdl(background.WithAlpha(1));
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Evicting here, before anything is drawn, means no texture or text pointer handed out later
    // in the frame can be freed while in use.
    if (++frame % kEvictEveryFrames == 0) Evict();
    copiesThisFrame = 0;
}

// Goes back to the window as target and clears it to black, which leaves the bars around
// windowRect, then stretches the view into that rectangle.
void SdlGraphics::EndFrame(const SDL_FRect& windowRect) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (target) SDL_RenderCopyF(renderer, target, nullptr, &windowRect);
    SDL_RenderPresent(renderer);
}

Picture SdlGraphics::Capture() const {
    Picture shot(static_cast<int>(size.x), static_cast<int>(size.y));
    if (!target) return shot;
    // SDL reads pixels from the current target, so the view is made the target for the read and
    // the earlier one put back. The view texture keeps its content after EndFrame, so the last
    // frame can still be read.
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
        for (SDL_Texture* t : p.textures)
            if (t) SDL_DestroyTexture(t);
    });
    EvictUnused(sized, frame, [](SizedTexture& t) { SDL_DestroyTexture(t.texture); });
    EvictUnused(texts, frame, [](TextTexture& t) { SDL_DestroyTexture(t.texture); });
    EvictUnused(fonts, frame, [](Font& f) { TTF_CloseFont(f.font); });
}

// Full-size texture of a picture, made on first use. Each picture has two slots per orientation,
// plain and silhouette: orientation 5 as a silhouette is slot 11. A quad at another angle (-1)
// uses the upright slot 0 or 1, since the triangles do the turning. These don't count towards
// kCopiesPerFrame, so they remain available when the copies run out.
SDL_Texture* SdlGraphics::PictureTexture(const Picture& picture, int orientation, bool silhouette) {
    auto& entry = pictures[picture.Id()];
    entry.lastUsed = frame;
    SDL_Texture*& slot = entry.textures[static_cast<size_t>(std::max(orientation, 0) * 2 + silhouette)];
    if (slot) return slot;
    int w = 0, h = 0;
    std::vector<Rgba8> pixels = Resample::Oriented(picture, std::max(orientation, 0), w, h);
    if (silhouette) Whiten(pixels);
    slot = MakeTexture(pixels, w, h);
    return slot;
}

// Counts as it asks, so call it only when a copy is really about to be made.
bool SdlGraphics::MayMakeCopy() {
    return copiesThisFrame++ < kCopiesPerFrame;
}

template <class Make>
SDL_Texture* SdlGraphics::CachedCopy(const SizedKey& key, const Make& make) {
    if (auto it = sized.find(key); it != sized.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    // Asked before the map is touched, so a refused copy leaves no empty entry behind and is tried
    // again in a later frame. Callers take null as a sign to draw another way.
    if (!MayMakeCopy()) return nullptr;
    auto& entry = sized[key];
    entry.lastUsed = frame;
    entry.texture = make();
    return entry.texture;
}

// Expects w * h pixels in rows from the top, without padding. The caller's cache owns the result.
SDL_Texture* SdlGraphics::MakeTexture(const std::vector<Rgba8>& pixels, int w, int h) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        Log::Error("Can't make a texture of {} x {}: {}", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// The width and height are those on screen, after any quarter turn, so the pixels are oriented
// first and resized second. The orientation must not be negative here; the second key field is
// then 0 to 15.
SDL_Texture* SdlGraphics::SizedPictureTexture(const Picture& picture, int orientation, bool silhouette,
                                              int width, int height) {
    SizedKey key{picture.Id(), static_cast<uint32_t>(orientation * 2 + silhouette),
                 static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    return CachedCopy(key, [&] {
        int w = 0, h = 0;
        std::vector<Rgba8> pixels = Resample::Oriented(picture, orientation, w, h);
        if (silhouette) Whiten(pixels);
        return MakeTexture(Resample::Resized(pixels, w, h, width, height), width, height);
    });
}

void SdlGraphics::DrawTexture(SDL_Texture* texture, const Quad& c, int orientation, Color color) {
    SDL_Color tint = ToSdl(color);
    // The texture is already turned and mirrored, so only the rectangle counts, and opposite
    // corners give it whatever their order. Its top edge is flipped: in a view 960 high, a quad
    // from y 100 to 300 starts at row 660.
    if (orientation >= 0) {
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_FRect dst{std::min(c[0].x, c[2].x), size.y - std::max(c[0].y, c[2].y), std::abs(c[2].x - c[0].x),
                      std::abs(c[2].y - c[0].y)};
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        return;
    }
    // Upright quads use this same texture and leave their tint on it. Here the vertices carry the
    // tint, so the old one must be reset or both would apply.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {ToTarget(c[static_cast<size_t>(i)]), tint, uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
}

// Shares the map with SizedPictureTexture; starting at 16 keeps the keys apart. Step 45, not
// mirrored, as a silhouette gives 16 + 180 + 1 = 197. The width and height are those before
// turning, and the texture made can have other dimensions.
SDL_Texture* SdlGraphics::TurnedPictureTexture(const Picture& picture, int step, bool mirrored,
                                               bool silhouette, int width, int height) {
    SizedKey key{picture.Id(), static_cast<uint32_t>(16 + (step * 2 + mirrored) * 2 + silhouette),
                 static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    return CachedCopy(key, [&] {
        std::vector<Rgba8> pixels =
            Resample::Resized(picture.Pixels(), picture.Width(), picture.Height(), width, height);
        if (silhouette) Whiten(pixels);
        int w = 0, h = 0;
        auto turned = Resample::Turned(pixels, width, height, step * kTurnStep, mirrored, w, h);
        return MakeTexture(turned, w, h);
    });
}

// Draws a rectangle at any angle from a copy turned to the nearest step. Returns false with
// nothing drawn when the quad is too small, too large or sheared, or a copy can't be had;
// DrawPicture then uses triangles.
bool SdlGraphics::DrawTurned(const Picture& picture, const Quad& c, Color tint, Color overlay) {
    Vec2 u = c[1] - c[0], v = c[3] - c[0];
    float lu = u.Length(), lv = v.Length();
    if (lu < 1 || lv < 1 || lu > 2048 || lv > 2048) return false;
    if (std::abs(Vec2::Dot(u, v)) > 0.01f * lu * lv) return false; // sheared: only triangles draw that
    // A negative cross product means the y axis lies clockwise of the x axis, which no turn alone
    // can do.
    bool mirrored = u.x * v.y - u.y * v.x < 0;
    int steps = static_cast<int>(360 / kTurnStep);
    int step = static_cast<int>(std::lround(std::atan2(u.y, u.x) * kRadToDeg / kTurnStep));
    // atan2 gives negative angles for half the circle, and the key needs 0 to 179: -30 degrees is
    // step -15, which becomes 165, or 330 degrees.
    step = ((step % steps) + steps) % steps;
    int w = static_cast<int>(std::lround(lu)), h = static_cast<int>(std::lround(lv));
    SDL_Texture* plain = TurnedPictureTexture(picture, step, mirrored, false, w, h);
    SDL_Texture* white = overlay.a > 0 ? TurnedPictureTexture(picture, step, mirrored, true, w, h) : nullptr;
    // Both copies must be there before the first is drawn; otherwise the fallback would draw the
    // picture a second time on top.
    if (!plain || (overlay.a > 0 && !white)) return false;
    // A turned copy's canvas differs in size from the quad, so it is placed by its centre, using
    // the texture's real size, and rounded to whole pixels.
    Vec2 centre = (c[0] + c[2]) / 2;
    auto draw = [&](SDL_Texture* t, Color color) {
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        SDL_Color sdl = ToSdl(color);
        SDL_SetTextureColorMod(t, sdl.r, sdl.g, sdl.b);
        SDL_SetTextureAlphaMod(t, sdl.a);
        SDL_FRect dst{std::round(centre.x - tw / 2.0f), std::round(size.y - centre.y - th / 2.0f),
                      static_cast<float>(tw), static_cast<float>(th)};
        SDL_RenderCopyF(renderer, t, nullptr, &dst);
    };
    draw(plain, tint);
    // Multiplying by the tint's alpha makes the flash fade with its picture: half an overlay on a
    // half-transparent picture is drawn at 0.25.
    if (white) draw(white, overlay.WithAlpha(overlay.a * tint.a));
    return true;
}

void SdlGraphics::DrawPicture(const Picture& picture, const Quad& corners, Color tint, Color overlay) {
    int orientation = Orientation(corners);
    // Triangles are slow in software; a copy turned to the nearest step is a plain blit.
    if (software && orientation < 0 && DrawTurned(picture, corners, tint, overlay)) return;
    Quad at = corners;
    int w = 0, h = 0; // > 0: drawn from a copy at this size
    if (software && orientation >= 0) {
        // Whole pixels on screen, so the copy is a plain blit.
        float left = std::round(std::min(corners[0].x, corners[2].x));
        float bottom = std::round(std::min(corners[0].y, corners[2].y));
        float right = std::round(std::max(corners[0].x, corners[2].x));
        float top = std::round(std::max(corners[0].y, corners[2].y));
        // Rounding can leave no pixel to draw, as with a quad from x 10.2 to 10.4.
        if (right <= left || top <= bottom) return;
        at = {Vec2{left, bottom}, Vec2{right, bottom}, Vec2{right, top}, Vec2{left, top}};
        // Odd orientations lie on their side, so a 64 x 32 picture shown at 32 x 64 is still at
        // its native size.
        bool swap = orientation & 1;
        w = static_cast<int>(right - left);
        h = static_cast<int>(top - bottom);
        bool native = w == (swap ? picture.Height() : picture.Width()) &&
                      h == (swap ? picture.Width() : picture.Height());
        // A native size needs no resizing, and a very large copy would cost too much memory; zero
        // sends both to the full-size texture.
        if (native || w > 4096 || h > 4096) w = h = 0;
    }
    auto source = [&](bool silhouette) {
        SDL_Texture* copy = w > 0 ? SizedPictureTexture(picture, orientation, silhouette, w, h) : nullptr;
        return copy ? copy : PictureTexture(picture, orientation, silhouette);
    };
    if (SDL_Texture* t = source(false)) DrawTexture(t, at, orientation, tint);
    if (overlay.a <= 0) return;
    // The white silhouette tinted with the overlay colour, laid over the picture by the amount.
    if (SDL_Texture* white = source(true))
        DrawTexture(white, at, orientation, overlay.WithAlpha(overlay.a * tint.a));
}

void SdlGraphics::SetClip(Vec2 min, Vec2 max) {
    // Whole pixels that cover the rectangle, in the target's rows from the top.
    int left = static_cast<int>(std::floor(min.x)), top = static_cast<int>(std::floor(size.y - max.y));
    // Rounding outwards keeps partly covered pixels: in a view 960 high, y from 100.5 to 200.2
    // becomes rows 759 up to 860, a height of 101.
    int right = static_cast<int>(std::ceil(max.x)), bottom = static_cast<int>(std::ceil(size.y - min.y));
    SDL_Rect clip{left, top, right - left, bottom - top};
    // SDL reads an empty clip as none at all; an empty area must show nothing.
    if (clip.w <= 0 || clip.h <= 0) clip = {-2, -2, 1, 1};
    // At -2, -2 a clip of one pixel lies wholly outside the view, so nothing passes it.
    SDL_RenderSetClipRect(renderer, &clip);
}

void SdlGraphics::ResetClip() {
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Each three vertices in a row make a triangle, as no indices are given. The scratch vector keeps
// its memory between calls.
void SdlGraphics::FillTriangles(std::span<const Vertex> vertices) {
    scratch.clear();
    for (const auto& v : vertices)
        scratch.push_back({ToTarget(v.position), ToSdl(v.color), {0, 0}});
    SDL_RenderGeometry(renderer, nullptr, scratch.data(), static_cast<int>(scratch.size()), nullptr, 0);
}

// The size here is the font's and hides the view size member. The outline is a setting of the open
// font, so each outline width needs a font of its own and its own bits in the key.
TTF_Font* SdlGraphics::FontFor(bool bold, int size, int outline) {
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
        // No null font may stay in the map, since Evict and the destructor close every entry.
        // Erasing it also lets the next call try again, while the error is logged once.
        fonts.erase(key);
        return nullptr;
    }
    TTF_SetFontHinting(entry.font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(entry.font, outline);
    return entry.font;
}

// The result points into the cache and DrawText holds several at once, so adding entries must not
// move the others. Text is rendered opaque and alpha is left out of the key, so a fading text
// reuses one texture. The text comes last in the key because it may itself contain the separator.
const SdlGraphics::TextTexture* SdlGraphics::TextFor(const std::string& text, bool bold, int size,
                                                     int outline, SDL_Color color) {
    // The colour is drawn in rather than modulated: modulated copies take a much slower path in software.
    std::string key = fmt::format("{}|{}|{}|{:02x}{:02x}{:02x}|{}", bold ? 'b' : 'r', size, outline, color.r,
                                  color.g, color.b, text);
    if (auto it = texts.find(key); it != texts.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TTF_Font* font = FontFor(bold, size, outline);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), {color.r, color.g, color.b, 255});
    if (!surface) return nullptr;
    TextTexture made{SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h, frame};
    SDL_FreeSurface(surface);
    if (!made.texture) return nullptr;
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    return &texts.emplace(std::move(key), made).first->second;
}

// Measures by making the run textures in white, which drawing the same text in white then reuses.
// Line height comes from the regular font even for bold runs, as in DrawText, so the two agree.
// Three lines with a skip of 20 are 60 high; outlines are not counted.
Vec2 SdlGraphics::MeasureText(const RichText& text, const TextStyle& style) {
    int px = std::clamp(static_cast<int>(std::lround(style.pixelSize)), 4, 512);
    TTF_Font* font = FontFor(false, px, 0);
    if (!font) return {};
    float widest = 0;
    for (const auto& line : text.lines) {
        float w = 0;
        for (const auto& run : line.runs)
            if (const TextTexture* t = TextFor(run.text, run.bold, px, 0, {255, 255, 255, 255}))
                w += static_cast<float>(t->width);
        widest = std::max(widest, w);
    }
    return {widest, static_cast<float>(TTF_FontLineSkip(font) * static_cast<int>(text.lines.size()))};
}

void SdlGraphics::DrawText(const RichText& text, Vec2 anchor, const TextStyle& style) {
    int px = std::clamp(static_cast<int>(std::lround(style.pixelSize)), 4, 512);
    // A thin outline still gets one pixel: 0.3 would otherwise round to none.
    int outline = style.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.outlineWidth))) : 0;
    TTF_Font* font = FontFor(false, px, 0);
    if (!font) return;
    float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    // The anchor is the vertical middle of the whole block: at y 480 in a view 960 high, three
    // lines with a skip of 20 start at row 450.
    float top = size.y - anchor.y - lineSkip * static_cast<float>(text.lines.size()) / 2;

    std::vector<LaidRun> laid;
    for (const auto& line : text.lines) {
        laid.clear();
        float width = 0;
        for (const auto& run : line.runs) {
            Color c = run.color ? run.color->WithAlpha(run.color->a * style.color.a) : style.color;
            const TextTexture* fill = TextFor(run.text, run.bold, px, 0, ToSdl(c));
            // A run without a texture takes up no width, and the rest of the line still draws.
            if (!fill) continue;
            const TextTexture* edge =
                outline > 0 ? TextFor(run.text, run.bold, px, outline, ToSdl(style.outlineColor)) : nullptr;
            laid.push_back({fill, edge, c});
            width += static_cast<float>(fill->width);
        }
        float left = style.alignment == TextAlignment::Left     ? anchor.x
                     : style.alignment == TextAlignment::Center ? anchor.x - width / 2
                                                                : anchor.x - width;
        left = std::round(left);
        // Outlines first, so no run's outline covers its neighbour's letters.
        for (bool edges : {true, false}) {
            float x = left;
            for (const auto& run : laid) {
                const TextTexture* t = edges ? run.outline : run.fill;
                if (t) {
                    // The outlined texture is larger by the outline on each side, so it is shifted
                    // up and left by that much to sit around the letters.
                    float o = edges ? static_cast<float>(outline) : 0;
                    // Set before each copy, because the cached texture is shared by texts of
                    // differing alpha and keeps the last value.
                    SDL_SetTextureAlphaMod(t->texture, ToSdl(edges ? style.outlineColor : run.color).a);
                    SDL_FRect dst{x - o, std::round(top) - o, static_cast<float>(t->width),
                                  static_cast<float>(t->height)};
                    SDL_RenderCopyF(renderer, t->texture, nullptr, &dst);
                }
                // Both passes advance by the fill's width, which keeps each outline aligned with
                // its letters.
                x += static_cast<float>(run.fill->width);
            }
        }
        top += lineSkip;
    }
}

} // namespace tf::engine
