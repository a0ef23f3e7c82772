#pragma once

#include "framework/core/ConfigAsset.h"
#include "framework/core/SceneSingleton.h"

#include <memory>
#include <vector>

namespace tf {

// The scene's registry of configuration assets, which code reaches by type.
class ScriptableInstance : public SceneSingleton<ScriptableInstance> {
public:
    explicit ScriptableInstance(std::vector<std::shared_ptr<ConfigAsset>> map = {})
        : scriptableMap(std::move(map)) {}

    // The first asset of type T in the map, or nullptr.
    template <class T>
    std::shared_ptr<T> GetScriptable() const {
        for (auto& asset : scriptableMap)
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) return typed;
        return nullptr;
    }

    std::vector<std::shared_ptr<ConfigAsset>> scriptableMap;

protected:
    void AwakeSingleton() override;
};

} // namespace tf
