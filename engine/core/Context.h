#pragma once

#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tf::engine {

struct EngineConfig {
    // The product's name: the window's title, and in lower case the name of its data folder.
    std::string productName = "Game";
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
    // Declared first so it outlives the world, whose objects may still use it as they go.
    std::vector<std::shared_ptr<void>> owned;
    // Read on every clock, input and tween query, so kept where the compiler can see it; always the
    // last of the live contexts.
    inline static Context* current = nullptr;
    // Every context alive, the most recently current last: destroyed in any order, the one current
    // before takes the place again and none that is gone.
    inline static std::vector<Context*> live;

public:
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context& Current() {
        if (!current) [[unlikely]]
            NoEngine();
        return *current;
    }
    static bool HasCurrent() { return current != nullptr; }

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
        return static_cast<T*>(services[slotOf<T>]);
    }
    template <class T>
    T& Get() const {
        T* service = Find<T>();
        if (!service) Missing();
        return *service;
    }

    // State of its own type owned by this engine, made on first use: what would otherwise be a static
    // lives and dies with the engine, so every new engine starts it afresh.
    template <class T>
    T& Owned() {
        if (T* existing = Find<T>()) [[likely]]
            return *existing;
        return MakeOwned<T>();
    }

    const EngineConfig& Config() const { return config; }
    bool Presents() const { return config.presents; }
    // The data folder: the configured one, else the product's folder in the platform's data home.
    std::filesystem::path DataPath() const;
    std::filesystem::path ResourcesPath() const;

    World world;
    SceneManager scenes;
    Templates templates;

protected:
    explicit Context(EngineConfig config);
    ~Context();

    void MakeCurrent();
    // Leaves the live contexts, ahead of the teardown; when it was current, the one current before it
    // takes the place.
    void StopBeingCurrent();
    template <class T>
    void Provide(T& service) {
        services[slotOf<T>] = &service;
    }

    std::vector<std::unique_ptr<EngineSystem>> systems;

private:
    static size_t NextSlot();
    template <class T>
    static inline const size_t slotOf = NextSlot();
    template <class T>
    [[gnu::noinline]] T& MakeOwned() {
        auto made = std::make_shared<T>();
        owned.push_back(made);
        Provide(*made);
        return *made;
    }
    [[noreturn]] static void NoEngine();
    [[noreturn]] static void Missing();

    EngineConfig config;
    // One slot per type the program looks up: the parts the frame loop provides and the state the
    // engine owns (a few dozen).
    static constexpr size_t kSlots = 128;
    std::array<void*, kSlots> services{};
};

} // namespace tf::engine
