#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

// Every heap allocation of the process goes through here, so a benchmark can tell how many a frame makes.
namespace {
std::atomic<uint64_t> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

using namespace tf::engine;

namespace {

constexpr int kCount = 10000;

benchmark::Counter PerItem(int items) {
    return benchmark::Counter(items,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Measures the loop and reports heap allocations per iteration next to the timings.
template <class Body>
void Measure(benchmark::State& state, Body&& body) {
    uint64_t before = allocations.load();
    for (auto _ : state)
        body();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}

// The mix the game runs: moves, single-axis slides, scale punches, turns and value fades. Each tween
// starts its successor when it completes, so slots are freed and reused all the time.
void Launch(GameObject* go, int kind, float duration, float* sink) {
    TweenHandle h;
    switch (kind) {
    case 0:
        h = Tween::Move(go, {duration, -duration, 0}, duration);
        break;
    case 1:
        h = Tween::LocalMoveX(go, -duration, duration).SetEase(Ease::InOutBack);
        break;
    case 2:
        h = Tween::Scale(go, duration, duration).SetEase(Ease::OutBounce);
        break;
    case 3:
        h = Tween::LocalRotate(go, {0, 0, duration * 90}, duration).SetEase(Ease::InSine);
        break;
    default:
        h = Tween::Value(0, 1, duration, [sink](float v) { *sink = v; })
                .SetTarget(go)
                .SetEase(Ease::InOutExpo);
        break;
    }
    h.OnComplete([go, kind, duration, sink] { Launch(go, kind, duration, sink); });
}

void BM_FrameWithRunningTweens(benchmark::State& state) {
    Engine engine{std::make_unique<HeadlessBackend>()};
    std::vector<float> sinks(kCount);
    for (int i = 0; i < kCount; ++i) {
        auto* go = GameObject::Create("tweened");
        go->GetTransform().SetPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
        Launch(go, i % 5, 1.0f + 2.0f * static_cast<float>(i) / kCount, &sinks[static_cast<size_t>(i)]);
    }
    engine.Step(120); // past the first completions, into the steady state
    Measure(state, [&] { engine.Step(); });
    state.counters["per_tween"] = PerItem(kCount);
    state.counters["running"] = static_cast<double>(engine.tweens->RunningCount());
    state.counters["capacity"] = static_cast<double>(engine.tweens->Capacity());
}
BENCHMARK(BM_FrameWithRunningTweens)->Unit(benchmark::kMicrosecond);

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += Time::DeltaTime(); }
};

void BM_FrameWithUpdates(benchmark::State& state) {
    Engine engine{std::make_unique<HeadlessBackend>()};
    for (int i = 0; i < kCount; ++i)
        GameObject::Create("spinner")->AddComponent<Spinner>();
    engine.Step(2);
    Measure(state, [&] { engine.Step(); });
    state.counters["per_update"] = PerItem(kCount);
}
BENCHMARK(BM_FrameWithUpdates)->Unit(benchmark::kMicrosecond);

void BM_EventRaise(benchmark::State& state) {
    constexpr int kHandlers = 1000;
    Event<int> event;
    int64_t sum = 0;
    for (int i = 0; i < kHandlers; ++i)
        event.Add([&sum](int v) { sum += v; });
    Measure(state, [&] {
        event.Raise(1);
        benchmark::DoNotOptimize(sum);
    });
    state.counters["per_handler"] = PerItem(kHandlers);
}
BENCHMARK(BM_EventRaise)->Unit(benchmark::kMicrosecond);

} // namespace
