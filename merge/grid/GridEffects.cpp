/*
 * Turns string ids into template objects, effects and 2D sounds through the shared config and
 * audio singletons, tolerating the absence of each singleton so that callers only have to check
 * the returned pointer.
 */
#include "merge/grid/GridEffects.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "framework/audio/AudioController.h"
#include "framework/core/PrefabConfig.h"
#include "framework/core/VFXConfig.h"

namespace tf::GridEffects {

engine::GameObject* Instantiate(const std::string& prefabId, engine::Vec3 position,
                                engine::Transform* parent) {
    PrefabConfig* prefabs = PrefabConfig::Instance();
    auto id = prefabs ? prefabs->GetPrefab(prefabId) : std::nullopt;
    // A missing map and an id the map doesn't know both end in nullptr, but this function logs
    // only the missing map.
    if (!id) {
        if (!prefabs) engine::Log::Error("No template map for '{}'", prefabId);
        return nullptr;
    }
    return engine::Engine::Current().templates.Instantiate(*id, position, {}, parent);
}

engine::GameObject* SpawnVFX(const std::string& id, engine::Vec3 position) {
    VFXConfig* effects = VFXConfig::Instance();
    if (!effects) {
        engine::Log::Error("No effect map for '{}'", id);
        return nullptr;
    }
    return effects->Spawn(id, position);
}

void PlaySound(const std::string& id) {
    if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(id, false);
}

} // namespace tf::GridEffects
