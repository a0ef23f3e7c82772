#pragma once

#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Backend.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tf::engine {

class TweenEngine;

struct EngineConfig {
    uint64_t seed = 1;
    std::filesystem::path dataDir;      // persistent data folder; empty: the platform's default
    std::filesystem::path resourcesDir; // shipped resources; empty: "resources" beside the executable
    int tweenCapacity = 10000;
};

// A subsystem stepped by the frame loop (physics, rendering helpers, ...), found again by type.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    // After LateUpdate, before the frame is drawn.
    virtual void PreRender() {}
    virtual void SceneUnloaded() {}
};

// The frame loop and everything it drives. One engine is current at a time.
//   input -> fixed steps -> Update -> routines -> tweens -> LateUpdate -> render -> end of frame
class Engine {
public:
    Engine(std::unique_ptr<Backend> backend, EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    void Step(int frames = 1);
    // Runs frames until a quit is requested (or the backend closes).
    void Run();
    void RequestQuit();
    bool QuitRequested() const { return quitRequested; }

    // Application focus and pause as the platform reports them.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    bool IsPaused() const { return paused; }
    bool IsFocused() const { return focused; }

    template <class T>
    T& System() {
        for (auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        systems.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    Backend& GetBackend() { return *backend; }
    const EngineConfig& Config() const { return config; }
    std::filesystem::path DataPath() const;
    std::filesystem::path ResourcesPath() const;

    TimeState time;
    World world;
    SceneManager scenes;
    Templates templates;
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

    std::unique_ptr<Backend> backend;
    EngineConfig config;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    bool quitRequested = false;
    bool quitRaised = false;
    bool paused = false;
    bool focused = true;
    Engine* previous = nullptr;
};

} // namespace tf::engine
