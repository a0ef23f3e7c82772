/*
 * Runs the frame loop and owns the clocks it advances. Each Frame moves time on, polls events,
 * catches up on fixed steps, runs updates and rendering, then clears destroyed objects and loads a
 * pending scene. Step and Run repeat it until a quit is requested. The Time functions go through
 * the current engine, so they abort without one.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenEngine.h"

#include <cstdlib>

namespace tf::engine {

namespace {
Engine* current = nullptr;
}

// Members initialise in declaration order, tweens before config, so the capacity is read before c
// is moved from.
Engine::Engine(std::unique_ptr<Backend> b, EngineConfig c)
    : tweens(std::make_unique<TweenEngine>(c.tweenCapacity)), backend(std::move(b)), config(std::move(c)),
      previous(current) {
    current = this;
    world.SetRoutineScheduler(&routines);
    Random::Shared().Seed(config.seed);
    scenes.onSceneUnloaded.Add([this](int) {
        for (auto& s : systems)
            s->SceneUnloaded();
    });
}

Engine::~Engine() {
    // Skipped when RequestQuit already raised it, so quit handlers hear it once. Routines and
    // scene objects go before current is handed back, as their teardown may still ask for the
    // engine.
    if (!quitRaised) onQuit.Raise();
    routines.StopAll();
    world.DestroySceneObjects();
    current = previous;
}

Engine& Engine::Current() {
    if (!current) {
        Log::Error("No engine is running");
        std::abort();
    }
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

std::filesystem::path Engine::DataPath() const {
    if (!config.dataDir.empty()) return config.dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "tickforge";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tickforge";
    return std::filesystem::current_path() / "tickforge-data";
}

std::filesystem::path Engine::ResourcesPath() const {
    if (!config.resourcesDir.empty()) return config.resourcesDir;
    return std::filesystem::path("resources");
}

void Engine::Step(int frames) {
    for (int i = 0; i < frames && !quitRequested; ++i)
        Frame();
}

void Engine::Run() {
    while (!quitRequested)
        Frame();
}

void Engine::RequestQuit() {
    if (quitRequested) return;
    // Set before the raise, so a handler that requests a quit again returns at once. A frame under
    // way still finishes.
    quitRequested = true;
    quitRaised = true;
    onQuit.Raise();
}

void Engine::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    onPause.Raise(value);
}

void Engine::SetFocused(bool value) {
    if (focused == value) return;
    focused = value;
    onFocus.Raise(value);
}

void Engine::AdvanceClocks(double frameSeconds) {
    auto real = static_cast<float>(frameSeconds);
    time.unscaledDeltaTime = real;
    // Only game time is capped and scaled: with a cap of 0.1 and a scale of 2, a 0.5 s hitch gives
    // a deltaTime of 0.2, while unscaled time moves by 0.5.
    float clamped = real > time.maximumDeltaTime ? time.maximumDeltaTime : real;
    time.deltaTime = clamped * time.timeScale;
    time.unscaledTime += real;
    time.time += time.deltaTime;
    time.timeSinceLevelLoad += time.deltaTime;
    time.frameCount++;
}

void Engine::Frame() {
    current = this;
    AdvanceClocks(backend->NextFrameTime(*this));
    routines.SetClock(time.time, time.unscaledTime, time.frameCount);

    backend->PollEvents(*this);
    input.BeginFrame();
    world.RunStarts();

    // Fixed steps catch up with scaled time; the accumulator keeps the remainder for the next frame.
    time.fixedAccumulator += time.deltaTime;
    // Time::DeltaTime reports the fixed step during FixedUpdate, so the frame's own value is put
    // aside here and restored before Update.
    float savedDelta = time.deltaTime;
    // With a step of 0.02, a 0.05 s frame runs two steps and keeps 0.01. The tolerance lets a step
    // run when rounding leaves the sum just short.
    while (time.fixedAccumulator >= time.fixedDeltaTime - 1e-9) {
        time.fixedAccumulator -= time.fixedDeltaTime;
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        time.deltaTime = time.fixedDeltaTime;
        world.RunFixedUpdate();
        for (auto& s : systems)
            s->FixedStep(time.fixedDeltaTime);
        time.inFixedStep = false;
    }
    time.deltaTime = savedDelta;

    // Run again for components added during the fixed steps, so that their Start comes before
    // their first Update.
    world.RunStarts();
    world.RunUpdate();
    routines.Tick();
    tweens->Update(time.deltaTime, time.unscaledDeltaTime);
    world.RunLateUpdate();
    for (auto& s : systems)
        s->PreRender();
    backend->Render(*this);

    routines.TickEndOfFrame();
    onEndOfFrame.Raise();
    world.FlushDestroyed();
    if (scenes.HasPendingLoad()) {
        // The scene changes only here, after the frame's updates and rendering, so none of them
        // sees it swapped halfway.
        scenes.ProcessPendingLoad(world);
        time.timeSinceLevelLoad = 0;
    }
}

// ---- Time ----

float Time::DeltaTime() {
    return Engine::Current().time.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Engine::Current().time.unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return Engine::Current().time.fixedDeltaTime;
}
float Time::TimeScale() {
    return Engine::Current().time.timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so game time can stop but not run backwards.
    Engine::Current().time.timeScale = scale < 0 ? 0 : scale;
}
double Time::GameTime() {
    return Engine::Current().time.time;
}
double Time::UnscaledTime() {
    return Engine::Current().time.unscaledTime;
}
double Time::TimeSinceLevelLoad() {
    return Engine::Current().time.timeSinceLevelLoad;
}
uint64_t Time::FrameCount() {
    return Engine::Current().time.frameCount;
}
int Time::TargetFrameRate() {
    return Engine::Current().time.targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    Engine::Current().time.targetFrameRate = fps;
}

} // namespace tf::engine
