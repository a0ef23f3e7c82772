#pragma once

#include "engine/render/Graphics.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tf::engine {

// Graphics on an SDL renderer. A frame is drawn into a texture the size of the view, which is then
// copied into the letterboxed window; so the last frame can be read back at any time.
class SdlGraphics final : public Graphics {
public:
    explicit SdlGraphics(SDL_Renderer* renderer);
    ~SdlGraphics() override;
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    // Clears the view to the background and makes it the target of everything drawn until EndFrame.
    void BeginFrame(Vec2 viewSize, Color background);
    // Puts the view into the window at the given rectangle and shows it.
    void EndFrame(const SDL_FRect& windowRect);
    // The last frame, row 0 at the top.
    Picture Capture() const;

    Vec2 Size() const override { return size; }
    void DrawPicture(const Picture& picture, const Quad& corners, Color tint, Color overlay) override;
    void FillTriangles(std::span<const Vertex> vertices) override;
    void DrawText(const RichText& text, Vec2 anchor, const TextStyle& style) override;
    Vec2 MeasureText(const RichText& text, const TextStyle& style) override;
    void SetClip(Vec2 min, Vec2 max) override;
    void ResetClip() override;

private:
    // A picture's textures: one per quarter turn and mirror image it has been drawn in, each plain and
    // as a white silhouette for overlays. Upright images are plain copies, which the software renderer
    // does far faster than triangles.
    struct PictureTextures {
        std::array<SDL_Texture*, 16> textures{};
        uint64_t lastUsed = 0;
    };
    // On the software renderer a picture drawn smaller or larger than it is, or turned, gets a copy at
    // that size and angle, since scaled copies and triangles are slow there and a copy is a plain blit.
    struct SizedKey {
        uint64_t id;
        uint32_t slot, width, height;
        bool operator==(const SizedKey&) const = default;
    };
    struct SizedKeyHash {
        size_t operator()(const SizedKey& k) const {
            return std::hash<uint64_t>()(k.id * 0x9E3779B97F4A7C15ull ^ (uint64_t(k.slot) << 48) ^
                                         (uint64_t(k.width) << 24) ^ k.height);
        }
    };
    struct SizedTexture {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    struct Font {
        TTF_Font* font = nullptr;
        uint64_t lastUsed = 0;
    };
    struct LaidRun {
        const TextTexture* fill;
        const TextTexture* outline;
        Color color;
    };

    SDL_Texture* PictureTexture(const Picture& picture, int orientation, bool silhouette);
    SDL_Texture* SizedPictureTexture(const Picture& picture, int orientation, bool silhouette, int width,
                                     int height);
    SDL_Texture* TurnedPictureTexture(const Picture& picture, int step, bool mirrored, bool silhouette,
                                      int width, int height);
    bool DrawTurned(const Picture& picture, const Quad& corners, Color tint, Color overlay);
    SDL_Texture* MakeTexture(const std::vector<Rgba8>& pixels, int width, int height);
    bool MayMakeCopy();
    // The resized copy under key; made by make (which returns the texture) when there is none yet and
    // this frame may still make one, else none.
    template <class Make>
    SDL_Texture* CachedCopy(const SizedKey& key, const Make& make);
    void DrawTexture(SDL_Texture* texture, const Quad& corners, int orientation, Color color);
    TTF_Font* FontFor(bool bold, int size, int outline);
    const TextTexture* TextFor(const std::string& text, bool bold, int size, int outline, SDL_Color color);
    void Evict();
    SDL_FPoint ToTarget(Vec2 view) const { return {view.x, size.y - view.y}; }

    SDL_Renderer* renderer;
    SDL_Texture* target = nullptr;
    Vec2 size;
    uint64_t frame = 0;
    std::unordered_map<uint64_t, PictureTextures> pictures;
    std::unordered_map<SizedKey, SizedTexture, SizedKeyHash> sized;
    bool software = false;
    int copiesThisFrame = 0;
    std::unordered_map<std::string, TextTexture> texts;
    std::unordered_map<uint64_t, Font> fonts;
    std::vector<SDL_Vertex> scratch;
    bool fontMissingLogged = false;
};

} // namespace tf::engine
