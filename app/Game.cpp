#include "app/Game.h"

#include "app/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SdlBackend.h"

#include <filesystem>

namespace tf::app {

namespace {

std::filesystem::path DefaultResources() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("resources") : exe.parent_path() / "resources";
}

// A window unless --headless; a picture asked for headless is drawn on SDL's offscreen driver in
// software, and every frame of a picture run lasts 1/60 s so the same flags give the same picture.
std::unique_ptr<engine::Backend> MakeBackend(const Options& options) {
    bool picture = !options.screenshot.empty();
    if (options.headless && !picture) return std::make_unique<engine::HeadlessBackend>();
    engine::SdlBackendOptions sdl;
    if (options.headless) {
        sdl.videoDriver = "offscreen";
        sdl.softwareRenderer = true;
        sdl.hidden = true;
    }
    if (picture) sdl.fixedFrameTime = 1.0 / 60.0;
    if (auto window = engine::SdlBackend::Create(sdl)) return window;
    if (picture) return nullptr;
    engine::Log::Warning("No window could be opened; running headless");
    return std::make_unique<engine::HeadlessBackend>();
}

} // namespace

int RunGame(const Options& options) {
    if (options.exitAfterInfo) return 0;
    engine::EngineConfig config;
    config.seed = options.seed;
    config.dataDir = options.dataDir;
    config.resourcesDir = options.resourcesDir.empty() ? DefaultResources() : options.resourcesDir;

    auto backend = MakeBackend(options);
    if (!backend) return 1;
    auto* window = dynamic_cast<engine::SdlBackend*>(backend.get());
    engine::Engine engine(std::move(backend), config);
    engine::Log::Info("Tickforge {} ({}), data in {}", TICKFORGE_VERSION, window ? "window" : "headless",
                      engine.DataPath().string());
    RegisterDemoScene(engine.scenes);
    if (options.demo) engine.scenes.LoadScene(kDemoScene);
    if (options.frames >= 0)
        engine.Step(options.frames);
    else if (!options.screenshot.empty())
        engine.Step(60);
    else if (window)
        engine.Run();
    else
        engine.Step(600);
    bool saved = options.screenshot.empty() || (window && window->SaveScreenshot(options.screenshot));
    if (!options.screenshot.empty() && saved) engine::Log::Info("Saved {}", options.screenshot.string());
    engine.RequestQuit();
    engine::Log::Info("Ran {} frames, {:.2f} s of game time", engine.time.frameCount, engine.time.time);
    return saved ? 0 : 1;
}

} // namespace tf::app
