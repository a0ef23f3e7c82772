#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace tf {

// One component of a kind in the loaded scenes, found on first use (inactive objects included) and
// forgotten when a scene unloads, so the next use finds the new scene's one.
template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() {
        auto& s = State();
        if (!s.instanceSet || !s.instance) {
            if (!engine::Engine::HasCurrent()) return nullptr;
            if (T* found = engine::Engine::Current().world.FindObjectOfType<T>(true))
                static_cast<SceneSingleton*>(found)->InitialiseSingleton();
        }
        return s.instanceSet ? s.instance.Get() : nullptr;
    }
    static bool HasInstance() { return State().instanceSet && State().instance; }

    void Awake() override { InitialiseSingleton(); }

protected:
    // The subclass's own initialisation.
    virtual void AwakeSingleton() {}
    virtual void OnSceneUnloaded() { Forget(); }

private:
    struct Shared {
        engine::Ref<T> instance;
        bool instanceSet = false;
        engine::Connection unloadConnection;
    };
    static Shared& State() {
        static Shared shared;
        return shared;
    }

    static void Forget() {
        auto& s = State();
        s.unloadConnection.Disconnect();
        s.instance.Reset();
        s.instanceSet = false;
    }

    void InitialiseSingleton() {
        if (initialised) return;
        auto& s = State();
        s.unloadConnection.Disconnect();
        s.instance = engine::Ref<T>(static_cast<T*>(this));
        s.instanceSet = true;
        initialised = true;
        // The scene's objects are gone by the time it reports the unload, so hold this by handle.
        s.unloadConnection = engine::Engine::Current().scenes.onSceneUnloaded.Add(
            [self = engine::Ref<T>(static_cast<T*>(this))](int) {
                if (T* alive = self.Get())
                    static_cast<SceneSingleton*>(alive)->OnSceneUnloaded();
                else
                    Forget();
            });
        AwakeSingleton();
    }

    bool initialised = false;
};

} // namespace tf
