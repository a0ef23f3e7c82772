#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace tf::engine {

class GameObject;
class Transform;

// Object templates ("prefabs"): factory functions by id that build a configured object tree.
class Templates {
public:
    using Factory = std::function<GameObject*()>;

    void Register(const std::string& id, Factory factory) { factories[id] = std::move(factory); }
    bool Has(const std::string& id) const { return factories.contains(id); }
    void Clear() { factories.clear(); }

    // Builds the tree whole, then wakes it; nullptr (and a logged error) for an unknown id.
    GameObject* Instantiate(const std::string& id, Transform* parent = nullptr) const;
    GameObject* Instantiate(const std::string& id, Vec3 position, Quat rotation = {},
                            Transform* parent = nullptr) const;

private:
    std::unordered_map<std::string, Factory> factories;
};

} // namespace tf::engine
