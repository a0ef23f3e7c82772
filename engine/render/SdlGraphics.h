#pragma once

#include "engine/render/Graphics.h"

#include <SDL.h>
#include <SDL_ttf.h>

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

    size_t TextureCount() const { return pictures.size() + texts.size(); }

private:
    struct PictureTextures {
        SDL_Texture* texture = nullptr;
        SDL_Texture* silhouette = nullptr; // white where the picture is, for overlays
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

    SDL_Texture* PictureTexture(const Picture& picture, bool silhouette);
    void DrawTexture(SDL_Texture* texture, const Quad& corners, Color color);
    TTF_Font* FontFor(bool bold, int size, int outline);
    const TextTexture* TextFor(const std::string& text, bool bold, int size, int outline);
    void Evict();
    SDL_FPoint ToTarget(Vec2 view) const { return {view.x, size.y - view.y}; }

    SDL_Renderer* renderer;
    SDL_Texture* target = nullptr;
    Vec2 size;
    uint64_t frame = 0;
    std::unordered_map<uint64_t, PictureTextures> pictures;
    std::unordered_map<std::string, TextTexture> texts;
    std::unordered_map<uint64_t, Font> fonts;
    std::vector<SDL_Vertex> scratch;
    bool fontMissingLogged = false;
};

} // namespace tf::engine
