#pragma once

#include "engine/platform/sdl/SdlInput.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Picture.h"
#include "engine/runtime/Backend.h"
#include "engine/time/FramePacer.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tf::engine {

class SdlGraphics;

struct SdlBackendOptions {
    int width = 540;
    int height = 960;
    // Empty: SDL's own choice. "offscreen" draws without any display.
    std::string videoDriver;
    bool softwareRenderer = false;
    bool vsync = true;
    bool hidden = false;
    // > 0: every frame lasts exactly this long, as in the headless backend.
    double fixedFrameTime = 0;

    // No display: drawn offscreen in software, every frame 1/60 s, so a run draws the same each time.
    static SdlBackendOptions Offscreen() {
        return {.videoDriver = "offscreen",
                .softwareRenderer = true,
                .hidden = true,
                .fixedFrameTime = 1.0 / 60.0};
    }
};

// A real window: the 9:16 view letterboxed into it, SDL's mouse and fingers as the engine's pointers,
// focus and minimising as the engine's focus and pause, closing as a quit.
class SdlBackend final : public Backend {
public:
    // Frames a second while the window is hidden or minimised.
    static constexpr int kIdleFrameRate = 10;
    // Seconds without input before a scene that allows it slows to its idle frame rate.
    static constexpr double kQuietSeconds = 5;

    // Null, with the reason logged, when no window or renderer can be had.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    double NextFrameTime(Engine& engine) override;
    void PollEvents(Engine& engine) override;
    void Render(Engine& engine) override;
    Vec2 ScreenSize() const override { return view.Size(); }
    std::unique_ptr<AudioOutput> OpenAudioOutput() override;
    void SetTitle(const std::string& title) override;

    // The last frame drawn, view only.
    Picture Capture() const;
    bool SaveScreenshot(const std::filesystem::path& file) const;
    std::string RendererName() const;
    bool IsSoftware() const;

private:
    SdlBackend(SDL_Window* window, SDL_Renderer* renderer, const SdlBackendOptions& options);
    void UpdateView();
    void HandleWindowEvent(const SDL_WindowEvent& e, Engine& engine);

    SDL_Window* window;
    SDL_Renderer* renderer;
    std::unique_ptr<SdlGraphics> graphics;
    SdlInput input;
    SdlBackendOptions options;
    Letterbox view;
    Vec2 outputSize;
    Vec2 outputPerWindow{1, 1};
    FramePacer pacer;
    FramePacer::Clock::time_point lastInput = FramePacer::Clock::now();
};

} // namespace tf::engine
