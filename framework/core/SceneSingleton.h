#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/runtime/Engine.h"

namespace tf {

// One component of a kind in the loaded scenes, found on first use (inactive objects included) and
// forgotten when a scene unloads, so the next use finds the new scene's one.
// Subclasses initialise in AwakeSingleton, which runs once per component, even for one that is found
// while switched off.
template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() {
        if (!engine::Engine::HasCurrent()) return nullptr;
        auto& s = State();
        if (!s.instanceSet || !s.instance) {
            // Callers ask every frame whether an optional singleton exists; a miss searches again only
            // once a component of this kind has been made since.
            if (s.missedAt == s.made) return nullptr;
            if (T* found = engine::Engine::Current().world.FindObjectOfType<T>(true))
                static_cast<SceneSingleton*>(found)->InitialiseSingleton();
            else
                s.missedAt = s.made;
        }
        return s.instanceSet ? s.instance.Get() : nullptr;
    }
    static bool HasInstance() {
        return engine::Engine::HasCurrent() && State().instanceSet && State().instance;
    }

    void Awake() final { InitialiseSingleton(); }

protected:
    SceneSingleton() { ++State().made; }

    // The subclass's own initialisation.
    virtual void AwakeSingleton() {}
    virtual void OnSceneUnloaded() { Forget(); }

private:
    struct Shared {
        engine::Ref<T> instance;
        bool instanceSet = false;
        engine::Connection unloadConnection;
        uint64_t made = 0; // components of this kind ever constructed
        uint64_t missedAt = ~uint64_t{0};
    };
    // The running engine's, so each engine finds its own.
    static Shared& State() { return engine::Engine::Current().Owned<Shared>(); }

    static void Forget() {
        auto& s = State();
        s.unloadConnection.Disconnect();
        s.instance.Reset();
        s.instanceSet = false;
    }

    // Taking the place is repeated every time a search finds this component again (one that survives
    // scene loads, or the one left after the instance was destroyed); its own initialisation is not.
    void InitialiseSingleton() {
        auto& s = State();
        auto self = engine::Ref<T>(static_cast<T*>(this));
        s.instance = self;
        s.instanceSet = true;
        s.unloadConnection.Disconnect();
        // The scene's objects are gone by the time it reports the unload, so hold this by handle.
        s.unloadConnection = engine::Engine::Current().scenes.onSceneUnloaded.Add([self](int) {
            if (T* alive = self.Get())
                static_cast<SceneSingleton*>(alive)->OnSceneUnloaded();
            else
                Forget();
        });
        if (initialised) return;
        initialised = true;
        AwakeSingleton();
    }

    bool initialised = false;
};

} // namespace tf
