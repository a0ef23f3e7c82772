/*
 * Builds the engine around a backend and drives it frame by frame. Each frame takes its length
 * from the backend, advances the shared time state, then runs world, routines, tweens and systems
 * in a fixed order before rendering. A pending scene loads last, after destroyed objects are
 * flushed. Quitting is tested between frames, so the frame that asks for it still finishes.
 */
#include "engine/runtime/Engine.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenEngine.h"

#include <cstdlib>

namespace tf::engine {

Engine::Engine(std::unique_ptr<Backend> b, EngineConfig c)
    : Context(std::move(c)), tweens(std::make_unique<TweenEngine>(Config().tweenCapacity)),
      backend(std::move(b)) {
    Provide(time);
    Provide(input);
    Provide(routines);
    Provide(*tweens);
    Provide<Screen>(*backend);
    Provide<AudioOutputSource>(*backend);
    world.SetDeactivationListener(&routines);
    backend->SetTitle(Config().productName);
    Random::Shared().Seed(Config().seed);
    scenes.onSceneUnloaded.Add([this](int) {
        // The list is walked when the event fires, so systems added after construction are told
        // too.
        for (auto& s : systems)
            s->SceneUnloaded();
    });
}

Engine::~Engine() {
    // Listeners hear onQuit once, whether the quit was requested or the engine is simply
    // destroyed.
    if (!quitRaised) onQuit.Raise();
    routines.StopAll();
    world.DestroySceneObjects();
    systems.clear();
    StopBeingCurrent();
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
    // Both flags are set before raising, so a listener that requests a quit again returns at once.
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
    // Only game time is cut: with a maximum of 0.1 and timeScale 2, a 0.5 s frame adds 0.2 to time
    // but 0.5 to unscaledTime.
    float clamped = real > time.maximumDeltaTime ? time.maximumDeltaTime : real;
    time.deltaTime = clamped * time.timeScale;
    time.unscaledTime += real;
    time.time += time.deltaTime;
    time.timeSinceLevelLoad += time.deltaTime;
    time.frameCount++;
}

void Engine::Frame() {
    MakeCurrent();
    AdvanceClocks(backend->NextFrameTime(*this));
    routines.SetClock(time.time, time.unscaledTime, time.frameCount);

    backend->PollEvents(*this);
    input.BeginFrame();
    world.RunStarts();

    // Fixed steps catch up with scaled time; the accumulator keeps the remainder for the next frame.
    time.fixedAccumulator += time.deltaTime;
    float savedDelta = time.deltaTime;
    // The tolerance accepts a step that rounding left just short. With steps of 0.02, a 0.05 s
    // frame runs two and carries 0.01 over.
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
    if (scenes.HasPendingLoad()) LoadPendingScene();
}

void Engine::LoadPendingScene() {
    if (freshStartSeed) {
        uint64_t frames = time.frameCount; // waits for the next frame count on it going up
        // This resets every other time field as well, timeScale and the fixed accumulator
        // included. The routines get the new clock at once instead of keeping the old one until
        // the next frame.
        time = TimeState{};
        time.frameCount = frames;
        routines.SetClock(time.time, time.unscaledTime, time.frameCount);
        Random::Shared().Seed(*freshStartSeed);
        freshStartSeed.reset();
    }
    time.idleFrameRate = 0; // each scene asks for its own
    scenes.ProcessPendingLoad(world);
    time.timeSinceLevelLoad = 0;
}

} // namespace tf::engine
