#pragma once

#include "engine/core/Random.h"
#include "framework/core/IRequiresInitScriptable.h"
#include "framework/core/StaticScriptable.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tf {

// One of the game's template ids and the engine templates it may be built from.
struct PrefabMap {
    std::string id;
    std::vector<std::string> prefabs;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PrefabMap, id, prefabs)

// The template map: the game's ids of scene-object templates, each standing for one or more engine
// templates (Engine::templates) of which one is picked at random, so repeated objects can vary.
class PrefabConfig : public StaticScriptable<PrefabConfig>, public IRequiresInitScriptable {
public:
    std::vector<PrefabMap> prefabs;

    // Adds this asset's ids to the lookup of the running engine; a later id replaces an earlier one.
    void Initialize() override;
    // An engine template id for the game's id, or nothing (logged) when the id has no templates.
    std::optional<std::string> GetPrefab(const std::string& id) const;

private:
    static std::unordered_map<std::string, std::vector<std::string>>& Lookup();

    // Its own draws, so that picking a template leaves the game's random sequence alone.
    mutable engine::Random random;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PrefabConfig, prefabs)

} // namespace tf
