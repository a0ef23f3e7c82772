#include "app/Game.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/HeadlessBackend.h"

#include <filesystem>

namespace tf::app {

namespace {

std::filesystem::path DefaultResources() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("resources") : exe.parent_path() / "resources";
}

} // namespace

int RunGame(const Options& options) {
    if (options.exitAfterInfo) return 0;
    engine::EngineConfig config;
    config.seed = options.seed;
    config.dataDir = options.dataDir;
    config.resourcesDir = options.resourcesDir.empty() ? DefaultResources() : options.resourcesDir;

    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(), config);
    engine::Log::Info("Tickforge {} (headless), data in {}", TICKFORGE_VERSION, engine.DataPath().string());
    if (options.frames >= 0)
        engine.Step(options.frames);
    else
        engine.Step(600);
    engine.RequestQuit();
    engine::Log::Info("Ran {} frames, {:.2f} s of game time", engine.time.frameCount, engine.time.time);
    return 0;
}

} // namespace tf::app
