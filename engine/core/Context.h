#pragma once

#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tf::engine {

struct EngineConfig {
    uint64_t seed = 1;
    std::filesystem::path dataDir;      // persistent data folder; empty: the platform's default
    std::filesystem::path resourcesDir; // shipped resources; empty: "resources" beside the executable
    int tweenCapacity = 10000;
    // False for runs whose frames nobody sees (simulations, headless autoplay, benchmarks): work done
    // only for the picture, such as placing widgets over the world, is skipped.
    bool presents = true;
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

// What every module of the engine reaches of the running engine: its objects, scenes, templates,
// settings and subsystems. The parts that live in the modules above this one (clocks, input, tweens,
// the display) are handed in by the frame loop and found by type, so this module names none of them.
// One context is current at a time; the frame loop that owns it lives in the runtime.
class Context {
public:
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context& Current();
    static bool HasCurrent();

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

    // A part the frame loop provided; nullptr when it provided none of that type.
    template <class T>
    T* Find() const {
        size_t slot = SlotOf<T>();
        return slot < services.size() ? static_cast<T*>(services[slot]) : nullptr;
    }
    template <class T>
    T& Get() const {
        T* service = Find<T>();
        if (!service) Missing();
        return *service;
    }

    const EngineConfig& Config() const { return config; }
    bool Presents() const { return config.presents; }
    std::filesystem::path DataPath() const;
    std::filesystem::path ResourcesPath() const;

    World world;
    SceneManager scenes;
    Templates templates;

protected:
    explicit Context(EngineConfig config);
    ~Context();

    void MakeCurrent();
    // Hands the current place back to the context that had it before, ahead of the teardown.
    void StopBeingCurrent();
    template <class T>
    void Provide(T& service) {
        size_t slot = SlotOf<T>();
        if (services.size() <= slot) services.resize(slot + 1, nullptr);
        services[slot] = &service;
    }

    std::vector<std::unique_ptr<EngineSystem>> systems;

private:
    static size_t NextSlot();
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }
    [[noreturn]] static void Missing();

    EngineConfig config;
    std::vector<void*> services;
    Context* previous = nullptr;
};

} // namespace tf::engine
