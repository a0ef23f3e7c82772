#include "app/BootSceneBuilder.h"
#include "app/GameServices.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

using namespace tf;

namespace {

// The frame clock of a real window: 600 frames of the game's backdrop at its 60 frames a second,
// timed from outside. Needs a display (xvfb-run will do); the period is the window's, vsync or not.
void BM_WindowFrameClock(benchmark::State& state) {
    constexpr int kFrames = 600;
    engine::SdlBackendOptions options;
    options.vsync = state.range(0) != 0;
    auto window = engine::SdlBackend::Create(options);
    if (!window) {
        state.SkipWithError("no window (run it under a display, e.g. xvfb-run)");
        return;
    }
    engine::ScratchFolder folder;
    engine::Engine engine(std::move(window),
                          {.dataDir = folder.path, .resourcesDir = TICKFORGE_TEST_RESOURCES});
    app::InstallGameServices(engine);
    // The game's backdrop alone: the clock is measured, not the drawing (the render benchmarks do).
    engine.scenes.Register("Backdrop", app::BuildBackdrop);
    engine.scenes.LoadScene("Backdrop");
    engine.Step(30); // the scene loaded and settled
    double periods = 0, worst = 0;
    int runs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.Step(kFrames);
        double period =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrames;
        periods += period;
        worst = std::max(worst, std::abs(period * 60 - 1));
        ++runs;
    }
    state.counters["avg_period_ms"] = periods / runs * 1000;
    state.counters["off_60Hz_pct"] = worst * 100;
}
BENCHMARK(BM_WindowFrameClock)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
