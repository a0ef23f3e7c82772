#pragma once

#include "engine/core/Context.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/runtime/Backend.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace tf::engine {

class TweenEngine;

// The frame loop and everything it drives. One engine is current at a time.
//   input -> fixed steps -> Update -> routines -> tweens -> LateUpdate -> render -> end of frame
class Engine final : public Context {
public:
    Engine(std::unique_ptr<Backend> backend, EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Every running context is an engine.
    static Engine& Current() { return static_cast<Engine&>(Context::Current()); }
    static bool HasCurrent() { return Context::HasCurrent(); }

    void Step(int frames = 1);
    // Runs frames until a quit is requested (or the backend closes).
    void Run();
    void RequestQuit();
    bool QuitRequested() const { return quitRequested; }
    // The next scene loaded starts as the first scene of a fresh run would: game and real clocks at 0
    // and the shared random drawing from seed. Makes runs of independent experiments repeatable one by
    // one, whichever came before them in the process.
    void StartNextSceneAfresh(uint64_t seed) { freshStartSeed = seed; }

    // Application focus and pause as the platform reports them.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    bool IsPaused() const { return paused; }
    bool IsFocused() const { return focused; }

    Backend& GetBackend() { return *backend; }

    TimeState time;
    RoutineScheduler routines;
    Input input;
    std::unique_ptr<TweenEngine> tweens;

    Event<bool> onPause; // true when going to the background
    Event<bool> onFocus;
    Event<> onQuit;
    Event<> onEndOfFrame;

private:
    void Frame();
    void AdvanceClocks(double frameSeconds);
    void LoadPendingScene();

    std::unique_ptr<Backend> backend;
    bool quitRequested = false;
    bool quitRaised = false;
    bool paused = false;
    bool focused = true;
    std::optional<uint64_t> freshStartSeed;
};

} // namespace tf::engine
