/*
 * Resolves template ids through a table held by the running engine, not by the asset, so several
 * assets fill one table and each can look up the ids of all. Initialize has to run before an
 * asset's ids can be found.
 */
#include "framework/core/PrefabConfig.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace tf {

namespace {
struct PrefabLookup {
    std::unordered_map<std::string, std::vector<std::string>> byId;
};
} // namespace

std::unordered_map<std::string, std::vector<std::string>>& PrefabConfig::Lookup() {
    return engine::Engine::Current().Owned<PrefabLookup>().byId;
}

void PrefabConfig::Initialize() {
    random.Seed(engine::Engine::Current().Config().seed);
    for (auto& entry : prefabs)
        Lookup()[entry.id] = entry.prefabs;
}

std::optional<std::string> PrefabConfig::GetPrefab(const std::string& id) const {
    auto it = Lookup().find(id);
    if (it == Lookup().end() || it->second.empty()) {
        engine::Log::Error("Can't find prefab id or prefab reference : {}", id);
        return std::nullopt;
    }
    const auto& templates = it->second;
    // The list is not empty here, and the index relies on Range leaving out its upper bound: 3
    // templates give 0, 1 or 2.
    return templates[static_cast<size_t>(random.Range(0, static_cast<int>(templates.size())))];
}

} // namespace tf
