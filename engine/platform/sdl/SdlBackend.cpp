#include "engine/platform/sdl/SdlBackend.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudioOutput.h"
#include "engine/platform/sdl/SdlGraphics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"

#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace tf::engine {

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options) {
    if (!options.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
    // Touches and the mouse are told apart here; neither should pose as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Drawing in software all the way: without this the window's pixels go through an emulated GPU.
    if (options.softwareRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("No video: {}", SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing: a window nobody sees is no window.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (options.videoDriver.empty() && (driver == "offscreen" || driver == "dummy")) {
        Log::Warning("No display to open a window on");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
#ifdef __EMSCRIPTEN__
    // A page's canvas in the screen's own pixels, not its CSS pixels scaled up: sharp on a phone.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, flags);
    if (!window) {
        Log::Error("No window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    if (!options.softwareRenderer) {
        Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        bool vsync = options.vsync;
#ifdef __EMSCRIPTEN__
        vsync = false; // the page's animation frames pace it already
#endif
        renderer = SDL_CreateRenderer(window, -1, accelerated | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        if (!renderer) Log::Warning("No accelerated renderer ({}), drawing in software", SDL_GetError());
    }
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        Log::Error("No renderer: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::unique_ptr<SdlBackend>(new SdlBackend(window, renderer, options));
}

SdlBackend::SdlBackend(SDL_Window* w, SDL_Renderer* r, const SdlBackendOptions& o)
    : window(w), renderer(r), graphics(std::make_unique<SdlGraphics>(r)), options(o) {
    UpdateView();
    Log::Info("Window {} x {} on {} ({})", o.width, o.height, SDL_GetCurrentVideoDriver(), RendererName());
}

SdlBackend::~SdlBackend() {
    graphics.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlBackend::RendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "unknown";
}

bool SdlBackend::IsSoftware() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void SdlBackend::UpdateView() {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    SDL_GetWindowSize(window, &ww, &wh);
    outputSize = {static_cast<float>(ow), static_cast<float>(oh)};
    outputPerWindow = {ww > 0 ? ow / static_cast<float>(ww) : 1, wh > 0 ? oh / static_cast<float>(wh) : 1};
    view = Letterbox::Fit(outputSize);
}

void SdlBackend::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window, title.c_str());
}

std::unique_ptr<AudioOutput> SdlBackend::OpenAudioOutput() {
    return SdlAudioOutput::Open();
}

namespace {

// Sleeps until the deadline unless an event comes first, which stays queued for PollEvents: a slow
// idle frame rate must not hold back the tap or the window coming back that ends it.
bool WaitForEvent(FramePacer::Clock::time_point deadline) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - FramePacer::Clock::now());
    if (left.count() > 0 && SDL_WaitEventTimeout(nullptr, static_cast<int>(left.count())) == 1) return false;
    std::this_thread::sleep_until(deadline);
    return true;
}

} // namespace

double SdlBackend::NextFrameTime(Engine& engine) {
    if (options.fixedFrameTime > 0) return options.fixedFrameTime;
#ifdef __EMSCRIPTEN__
    // The browser calls each frame at its display's rate; a wait here would only stall the page.
    return pacer.Elapsed();
#endif
    // Hidden or in the background nobody sees the frames: a few a second keep the game going.
    if (engine.IsPaused()) return pacer.Pace(1.0 / kIdleFrameRate, WaitForEvent);
    int idle = engine.time.idleFrameRate;
    if (idle > 0 &&
        std::chrono::duration<double>(FramePacer::Clock::now() - lastInput).count() > kQuietSeconds)
        return pacer.Pace(1.0 / idle, WaitForEvent);
    SDL_RendererInfo info{};
    bool vsynced = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    int target = engine.time.targetFrameRate;
    if (target <= 0) return pacer.Elapsed();
    double period = 1.0 / target;
    // With vsync the display's refresh paces the frames, if it really waited: a frame about one
    // period long (virtual displays claim vsync and wait for nothing). Else, and after a late frame,
    // the deadlines of the rate the game asked for.
    constexpr double kWaitedShare = 0.1;
    if (vsynced && std::abs(pacer.SinceLast() - period) <= kWaitedShare * period) return pacer.Elapsed();
    return pacer.Pace(period);
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& e, Engine& engine) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        lastInput = FramePacer::Clock::now(); // the player is back: full speed at once
        engine.SetFocused(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        engine.SetFocused(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        engine.SetPaused(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        lastInput = FramePacer::Clock::now();
        engine.SetPaused(false);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        lastInput = FramePacer::Clock::now();
        UpdateView();
        break;
    default:
        break;
    }
}

void SdlBackend::PollEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (input.Handle(e, engine.input, view, outputSize, outputPerWindow)) {
            lastInput = FramePacer::Clock::now();
            continue;
        }
        switch (e.type) {
        case SDL_QUIT:
            engine.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window, engine);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine.SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine.SetPaused(false);
            break;
        default:
            break;
        }
    }
}

void SdlBackend::Render(Engine& engine) {
    Camera* camera = Camera::Main();
    graphics->BeginFrame(view.Size(), camera ? camera->backgroundColor : Color::Black());
    engine.System<RenderSystem>().Draw(*graphics);
    graphics->EndFrame({view.x, view.y, view.width, view.height});
}

Picture SdlBackend::Capture() const {
    return graphics->Capture();
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& file) const {
    Picture shot = Capture();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        shot.Pixels().data(), shot.Width(), shot.Height(), 32, shot.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("Can't save {}: {}", file.string(), SDL_GetError());
        return false;
    }
    bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!saved) Log::Error("Can't save {}: {}", file.string(), IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace tf::engine
