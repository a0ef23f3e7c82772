/*
 * Spawns visual effects by id, reusing switched-off ones before building more. Initialize has to
 * run first: it fills the engine's lookup from map and seeds the generator that picks templates.
 * Spawn then searches the id's pool and on a miss turns to Create, which adds the new object to
 * that pool.
 */
#include "framework/core/VFXConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"

namespace tf {

using engine::GameObject;
using engine::Ref;

namespace {
struct VFXLookup {
    std::unordered_map<std::string, std::vector<std::string>> byId;
};
} // namespace

std::unordered_map<std::string, std::vector<std::string>>& VFXConfig::Lookup() {
    return engine::Engine::Current().Owned<VFXLookup>().byId;
}

void VFXConfig::Initialize() {
    random.Seed(engine::Engine::Current().Config().seed);
    for (auto& entry : map)
        Lookup()[entry.id] = entry.prefabs;
}

GameObject* VFXConfig::Spawn(const std::string& id, engine::Vec3 position) {
    auto& effects = pool[id];
    // count runs over all ids, but only the requested id's list is swept: the 101st call drops its
    // dead handles and counts from 0 again.
    if (++count > kSpawnsBetweenCleanups) {
        std::erase_if(effects, [](const Ref<GameObject>& e) { return !e; });
        count = 0;
    }
    GameObject* effect = nullptr;
    for (auto& candidate : effects) {
        GameObject* go = candidate.Get();
        // One already queued for destruction would vanish at the end of this frame.
        if (go && !go->ActiveInHierarchy() && !go->IsDestroying()) {
            effect = go;
            // Moved while still off, so that it switches on at its new place.
            effect->GetTransform().SetPosition(position);
            break;
        }
    }
    if (!effect) effect = Create(id, position, effects);
    if (effect) effect->SetActive(true);
    return effect;
}

GameObject* VFXConfig::Create(const std::string& id, engine::Vec3 position,
                              std::vector<Ref<GameObject>>& effects) {
    auto it = Lookup().find(id);
    if (it == Lookup().end() || it->second.empty()) {
        engine::Log::Error("Can't find effect id or effect reference : {}", id);
        return nullptr;
    }
    const auto& templates = it->second;
    const auto& chosen = templates[static_cast<size_t>(random.Range(0, static_cast<int>(templates.size())))];
    GameObject* effect = engine::Engine::Current().templates.Instantiate(chosen, position, engine::Quat{});
    if (effect) effects.emplace_back(effect);
    return effect;
}

} // namespace tf
