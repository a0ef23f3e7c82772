#include "engine/core/GameObject.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/art/Art.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

using namespace tf::engine;

namespace {

// Turns its sprite a little each frame.
class BenchSpin : public Component {
public:
    void Update() override { GetTransform().SetLocalEulerAngles({0, 0, angle += 2}); }

private:
    float angle = 0;
};

// spinPercent of the sprites turn all the time (drawn as triangles); the others stand upright or
// turned half round like the opponent's units (plain copies).
void BuildScene(int sprites, int texts, int spinPercent) {
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 15;
    const char* pictures[] = {"unit_soldier_player", "unit_archer_opponent", "gear_spawner_2",
                              "gear_multiplier_4",   "tile_light",           "projectile_arrow"};
    for (int i = 0; i < sprites; ++i) {
        auto* go = GameObject::Create("sprite");
        go->GetTransform().SetPosition({-7.5f + (i % 15) * 1.07f, -13.5f + (i / 15) * 2.0f});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = tf::Art::Get(pictures[i % 6]);
        r->sortingOrder = i % 3;
        if (i % 100 < spinPercent)
            go->AddComponent<BenchSpin>();
        else if (i % 2)
            go->GetTransform().SetEulerAngles({0, 0, 180});
    }
    for (int i = 0; i < texts; ++i) {
        auto* go = GameObject::Create("label");
        go->GetTransform().SetPosition({-6 + (i % 5) * 3.0f, -14 + (i / 5) * 1.45f});
        auto* t = go->AddComponent<TextRenderer>();
        t->text = i % 4 == 0 ? fmt::format("<b>Round {}</b>", i / 4) : fmt::format("+{}", i * 7);
        t->fontSize = 0.8f;
    }
}

// Frames of a busy scene on the software renderer without a display: the median and the 99th
// percentile of the frame time, in milliseconds. zoom: the camera zooms in and out all the while, as it
// does between the board and the combat view.
void RunFrames(benchmark::State& state, bool zoom) {
    auto backend = SdlBackend::Create(SdlBackendOptions::Offscreen());
    if (!backend) {
        state.SkipWithError("no offscreen SDL video");
        return;
    }
    Engine engine(std::move(backend), {.resourcesDir = TICKFORGE_TEST_RESOURCES});
    BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
               static_cast<int>(state.range(2)));
    engine.Step(5); // textures and glyphs made
    std::vector<double> frames;
    Camera* camera = Camera::Main();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (zoom) camera->orthographicSize = 20 + 5 * std::sin(static_cast<float>(frames.size()) * 0.05f);
        engine.Step();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
}
void BM_SoftwareFrame(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_SoftwareZoom(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_SoftwareZoom)->Args({200, 100, 20})->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_SoftwareFrame)
    ->Args({200, 100, 20})
    ->Args({200, 100, 100})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

} // namespace
