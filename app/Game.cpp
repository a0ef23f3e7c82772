#include "app/Game.h"

#include "app/Autoplay.h"
#include "app/BootSceneBuilder.h"
#include "app/CombatSceneBuilder.h"
#include "app/DemoScene.h"
#include "app/GameServices.h"
#include "app/GridSceneBuilder.h"
#include "app/IntroSceneBuilder.h"
#include "app/MenuSceneBuilder.h"
#include "app/ResultScreens.h"
#include "app/SceneRegistry.h"
#include "app/Simulation.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/platform/sdl/SdlBackend.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserLoop.h"
#endif
#include "engine/runtime/Engine.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/save/Database.h"
#include "framework/save/PlayerData.h"
#include "framework/save/SessionDataController.h"
#include "game/config/DataCheck.h"
#include "game/config/GameConfig.h"
#include "game/config/GameData.h"
#include "game/results/AbandonedMatch.h"
#include "merge/config/MergeData.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>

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
    engine::SdlBackendOptions offscreen = engine::SdlBackendOptions::Offscreen();
    offscreen.width = options.width;
    offscreen.height = options.height;
    if (options.headless && !picture) return std::make_unique<engine::HeadlessBackend>();
    if (options.headless) return engine::SdlBackend::Create(offscreen);
    engine::SdlBackendOptions sdl;
    sdl.width = options.width;
    sdl.height = options.height;
    if (picture) sdl.fixedFrameTime = 1.0 / 60.0;
    if (options.speed) {
        sdl.vsync = false;
        sdl.fixedFrameTime = 1.0 / 60.0;
    }
    if (auto window = engine::SdlBackend::Create(sdl)) return window;
    if (picture) {
        engine::Log::Warning("No window could be opened; drawing the picture offscreen");
        return engine::SdlBackend::Create(offscreen);
    }
    engine::Log::Warning("No window could be opened; running headless");
    return std::make_unique<engine::HeadlessBackend>();
}

// --dump-save: the JSON text the next start would load, and where it comes from. Reads only.
int DumpSave(const engine::EngineConfig& config) {
    spdlog::set_default_logger(spdlog::stderr_color_st("tickforge")); // stdout is for the JSON alone
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(), config);
    auto state = Database::ReadSavedState();
    auto folder = engine::DataFolder::Path().string();
    switch (state.source) {
    case Database::SavedState::Source::Nothing:
        fmt::print(stderr, "No saved state in {}\n", folder);
        return 1;
    case Database::SavedState::Source::SaveFile:
        fmt::print(stderr, "From the save file {}{}\n", folder, Database::FILENAME);
        break;
    case Database::SavedState::Source::KeyValueCopy:
        fmt::print(stderr, "From the key-value copy \"{}\" in {}/{}\n", Database::KeyValueCopyKey, folder,
                   engine::KeyValueStore::FileName);
        break;
    }
    // Indented for reading; a text that is no JSON at all is shown as it stands.
    auto json = nlohmann::json::parse(state.text, nullptr, false);
    fmt::print("{}\n", json.is_discarded() ? state.text : json.dump(2));
    return 0;
}

// --check-data: every problem of the shipped data on stdout, once each; the loader's log of the same
// problems is silenced.
int CheckData(const engine::EngineConfig& config) {
    spdlog::set_level(spdlog::level::off);
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(), config);
    auto problems = DataCheck::FindProblems();
    // The scenes' assets name sounds and templates, which exist once the game has registered them.
    InstallGameServices(engine);
    RegisterScenes(engine);
    for (auto& problem : SceneRegistry::FindProblems())
        problems.push_back(std::move(problem));
    for (auto& problem : problems)
        fmt::print("{}\n", problem.ToString());
    fmt::print("{} problem{} in the data of {}\n", problems.size(), problems.size() == 1 ? "" : "s",
               engine.ResourcesPath().string());
    return problems.empty() ? 0 : 1;
}

} // namespace

void RegisterScenes(engine::Engine& engine) {
    // The build order: the boot scene first, then the scene a start without a last played one opens.
    RegisterBootScene(engine.scenes);
    RegisterMenuScene(engine);
    RegisterIntroScene(engine.scenes);
    RegisterDemoScene(engine.scenes);
    RegisterCombatScene(engine);
    ResultScreens::Install(engine);
    RegisterGridScene(engine);
}

bool StartGame(engine::Engine& engine, std::optional<engine::DataFolderLock>& lock) {
    if (!LockDataFolder(engine, lock)) return false;
    PlayerData::SetConfigSource([] {
        auto& c = GameConfig::Get();
        return PlayerData::AdPacing{c.StartAdFreeGameplayTime, c.SessionAdFreeGameplayTime,
                                    c.AdFreeGameplayInterval};
    });
    SessionDataController::OnBeforeSceneLoadRuntimeMethod();
    InstallGameServices(engine);
    RegisterScenes(engine);
    SceneRegistry::ReportProblems();
    // A match the game was closed in is lost; the start opens the menu, not a fresh battle.
    AbandonedMatch::Settle();
    return true;
}

int RunGame(const Options& options) {
    if (options.exitAfterInfo) return 0;
    engine::EngineConfig config;
    config.productName = "Tickforge";
    config.seed = options.seed;
    config.dataDir = options.dataDir;
    config.resourcesDir = options.resourcesDir.empty() ? DefaultResources() : options.resourcesDir;
    // The data loader reads the game's and the merge grid's sheets too, in its fixed order.
    GameData::Register();
    MergeData::Register();
    if (options.dumpSave) return DumpSave(config);
    if (options.checkData) return CheckData(config);
    // The seed first, so that any run can be played again.
    if (options.simulate) {
        spdlog::set_default_logger(spdlog::stderr_color_st("tickforge")); // stdout is for the figures
        engine::Log::Info("Tickforge {} (simulation), seed {}", TICKFORGE_VERSION, options.seed);
        return RunSimulation(options, config);
    }
    if (options.autoplay) {
        engine::Log::Info("Tickforge {} (autoplay), seed {}", TICKFORGE_VERSION, options.seed);
        return RunAutoplay(options, config, MakeBackend(options));
    }

    auto backend = MakeBackend(options);
    if (!backend) return 1;
    auto* window = dynamic_cast<engine::SdlBackend*>(backend.get());
    config.presents = window != nullptr; // a headless run shows nothing
    // Made before the engine, so that it goes after it: the engine's last save is written under it.
    std::optional<engine::DataFolderLock> lock;
    auto running = std::make_unique<engine::Engine>(std::move(backend), config);
    engine::Engine& engine = *running;
    engine::Log::Info("Tickforge {} ({}), seed {}, data in {}", TICKFORGE_VERSION,
                      window ? "window" : "headless", options.seed, engine.DataPath().string());
    if (!StartGame(engine, lock)) return 1;
    SetOpeningPanel(options.panel);
    if (options.demo)
        engine.scenes.LoadScene(kDemoScene);
    else if (!options.scene.empty())
        engine.scenes.LoadScene(options.scene);
    else
        engine.scenes.LoadScene(kBootScene);
    if (options.frames >= 0)
        engine.Step(options.frames);
    else if (!options.screenshot.empty())
        engine.Step(60);
    else if (window) {
#ifdef __EMSCRIPTEN__
        // A page may not block: from here the browser calls each frame, and the game (with its hold
        // on the data folder) lives with the page.
        static std::optional<engine::DataFolderLock> held;
        held = std::move(lock);
        engine::RunInBrowser(std::move(running));
        return 0;
#else
        engine.Run();
#endif
    } else
        engine.Step(600);
    bool saved = options.screenshot.empty() || (window && window->SaveScreenshot(options.screenshot));
    if (!options.screenshot.empty() && saved) engine::Log::Info("Saved {}", options.screenshot.string());
    engine.RequestQuit();
    engine::Log::Info("Ran {} frames, {:.2f} s of game time", engine.time.frameCount, engine.time.time);
    return saved ? 0 : 1;
}

} // namespace tf::app
