#pragma once

#include "framework/core/ConfigAsset.h"
#include "framework/core/ScriptableInstance.h"

#include <memory>

namespace tf {

// A configuration asset reached by type through the scene's registry:
//   class GameConfig : public StaticScriptable<GameConfig> { ... };   GameConfig::Instance()
// The asset found stays cached until a scene unloads.
template <class T>
class StaticScriptable : public ConfigAsset {
public:
    // nullptr when no registry is loaded or it holds no T.
    static T* Instance() {
        if (!engine::Engine::HasCurrent()) return nullptr;
        auto& s = State();
        // The cache lives exactly as long as its unload subscription, which also ends with the engine.
        if (!s.unloadConnection.IsConnected()) s.instance.reset();
        if (!s.instance) {
            ScriptableInstance* registry = ScriptableInstance::Instance();
            if (!registry) return nullptr;
            s.instance = registry->GetScriptable<T>();
            if (!s.unloadConnection.IsConnected())
                s.unloadConnection = engine::Engine::Current().scenes.onSceneUnloaded.Add([](int) {
                    auto& cached = State();
                    cached.unloadConnection.Disconnect();
                    cached.instance.reset();
                });
        }
        return s.instance.get();
    }

private:
    struct Shared {
        std::shared_ptr<T> instance;
        engine::Connection unloadConnection;
    };
    // The running engine's, so each engine finds its own.
    static Shared& State() { return engine::Engine::Current().Owned<Shared>(); }
};

} // namespace tf
