#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "framework/core/IRequiresInitScriptable.h"
#include "framework/core/StaticScriptable.h"

#include <nlohmann/json.hpp>

#include <string>
#include <unordered_map>
#include <vector>

namespace tf {

// One effect id and the engine templates it may be built from.
struct VFXMap {
    std::string id;
    std::vector<std::string> prefabs;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(VFXMap, id, prefabs)

// The effect map: visual effects by id, pooled. An effect switches itself off when done (an
// AutoDestroy set to disable), which hands it back to the pool.
class VFXConfig : public StaticScriptable<VFXConfig>, public IRequiresInitScriptable {
public:
    std::vector<VFXMap> map;

    // Adds this asset's ids to the lookup of the running engine; a later id replaces an earlier one.
    void Initialize() override;
    // A switched-off effect of the id moved to the position, or a new one; nullptr (logged) for an id
    // without templates.
    engine::GameObject* Spawn(const std::string& id, engine::Vec3 position);

private:
    static constexpr int kSpawnsBetweenCleanups = 100;
    static std::unordered_map<std::string, std::vector<std::string>>& Lookup();
    engine::GameObject* Create(const std::string& id, engine::Vec3 position,
                               std::vector<engine::Ref<engine::GameObject>>& effects);

    std::unordered_map<std::string, std::vector<engine::Ref<engine::GameObject>>> pool;
    int count = 0;
    // Its own draws, so that effects leave the game's random sequence alone.
    engine::Random random;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(VFXConfig, map)

} // namespace tf
