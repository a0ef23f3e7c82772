#include "app/Autoplay.h"
#include "app/CombatSceneBuilder.h"
#include "app/GameServices.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "framework/core/Singleton.h"
#include "game/combat/CombatMatchSceneController.h"
#include "game/combat/WallController.h"
#include "game/config/GameConfig.h"
#include "game/health/HPController.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace tf;

namespace {

using Clock = std::chrono::steady_clock;

// The real combat scene on SDL's offscreen driver with the software renderer at 540 x 960, in combat,
// with kPerSide units of each side on the field. Units die as they fight; every side that falls short
// is topped up from its wall, so the field holds about kPerSide a side (the side's unit limit is raised
// to that). The walls cannot fall and sudden death never comes, so the combat never ends.
class RenderedCombat {
public:
    static constexpr int kPerSide = 100;

    static std::unique_ptr<RenderedCombat> Open() {
        // 540 x 960, the size the figure is asked for.
        auto backend = engine::SdlBackend::Create(engine::SdlBackendOptions::Offscreen());
        if (!backend) return nullptr;
        return std::unique_ptr<RenderedCombat>(new RenderedCombat(std::move(backend)));
    }
    ~RenderedCombat() {
        bot.reset();
        engine.reset();
        Reset();
    }

    // One frame, timed in milliseconds; the top-up before it is not.
    double Frame() {
        TopUp();
        auto start = Clock::now();
        engine->Step();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    // Living units of the side, landed or still in flight.
    int Alive(User side) const { return Scene().UnitCount(side); }

private:
    explicit RenderedCombat(std::unique_ptr<engine::SdlBackend> backend) {
        spdlog::set_level(spdlog::level::warn);
        Reset();
        engine::EngineConfig config;
        config.seed = 1;
        config.dataDir = folder.path;
        config.resourcesDir = TICKFORGE_TEST_RESOURCES;
        engine = std::make_unique<engine::Engine>(std::move(backend), config);
        app::InstallGameServices(*engine);
        app::RegisterCombatScene(*engine);
        auto& rules = GameConfig::Get();
        rules.SuddenDeathTime = 1e6f;
        rules.MaxUnitsPerSide = kPerSide;
        // The bot plays the first board phase through the real input, as a person would, until the
        // combat starts; it has nothing to do during the combat.
        bot = std::make_unique<app::Autoplay>(*engine, 1);
        while (!CombatMatchSceneController::HasInstance() || !Scene().CombatActive)
            engine->Step();
        for (auto* wall : {Scene().OpponentWall.Get(), Scene().PlayerWall.Get()})
            wall->HPController()->OverrideHP(1 << 30, true, true);
        for (int i = 0; i < 300; ++i)
            Frame(); // the zoom to the combat view, the first units land and the fronts meet
    }

    CombatMatchSceneController& Scene() const { return *CombatMatchSceneController::Instance(); }

    // Soldiers with every third an archer, so arrows fly over the melee.
    void TopUp() {
        for (User side : {User::Player, User::Opponent}) {
            WallController* wall = (side == User::Player ? Scene().PlayerWall : Scene().OpponentWall).Get();
            for (int missing = kPerSide - Alive(side); missing > 0; --missing)
                Scene().SpawnUnit(++spawned % 3 == 0 ? "archer" : "soldier", side,
                                  wall->GetTransform().Position(), 0, 1);
        }
    }

    static void Reset() { Singletons::ResetAllForTests(); }

    engine::ScratchFolder folder;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<app::Autoplay> bot;
    int spawned = 0;
};

// Frames of the combat view with the crowds fighting, drawn in software: the median and the 99th
// percentile of the frame time in milliseconds, and the living units of each side on average.
void BM_CombatRender_100PerSide(benchmark::State& state) {
    auto combat = RenderedCombat::Open();
    if (!combat) {
        state.SkipWithError("no offscreen SDL video");
        return;
    }
    std::vector<double> frames;
    std::map<User, double> units;
    for (auto _ : state) {
        frames.push_back(combat->Frame());
        for (User side : {User::Player, User::Opponent})
            units[side] += combat->Alive(side);
    }
    std::sort(frames.begin(), frames.end());
    auto count = static_cast<double>(frames.size());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["units_player"] = units[User::Player] / count;
    state.counters["units_opponent"] = units[User::Opponent] / count;
}
BENCHMARK(BM_CombatRender_100PerSide)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
