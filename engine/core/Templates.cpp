#include "engine/core/Templates.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace tf::engine {

GameObject* Templates::Instantiate(const std::string& id, Transform* parent) const {
    auto it = factories.find(id);
    if (it == factories.end()) {
        Log::Error("No template registered with id '{}'", id);
        return nullptr;
    }
    World::Batch batch(Context::Current().world);
    GameObject* root = it->second();
    if (root && parent) root->GetTransform().SetParent(parent, false);
    return root;
}

GameObject* Templates::Instantiate(const std::string& id, Vec3 position, Quat rotation,
                                   Transform* parent) const {
    World::Batch batch(Context::Current().world);
    GameObject* root = Instantiate(id, parent);
    if (root) {
        root->GetTransform().SetPosition(position);
        root->GetTransform().SetRotation(rotation);
    }
    return root;
}

} // namespace tf::engine
