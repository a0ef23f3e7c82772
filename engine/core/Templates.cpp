/*
 * Builds object trees by running the factory registered under an id, inside a world batch that
 * stays open until the tree is parented and placed.
 */
#include "engine/core/Templates.h"

#include "engine/core/Context.h"
#include "engine/core/Misuse.h"

namespace tf::engine {

GameObject* Templates::Instantiate(const std::string& id, Transform* parent) const {
    auto it = factories.find(id);
    TF_FAIL_IF_V(it == factories.end(), nullptr, "No template registered with id '{}'", id);
    World::Batch batch(Context::Current().world);
    GameObject* root = it->second();
    // False keeps the local values the factory set, now read relative to the parent.
    if (root && parent) root->GetTransform().SetParent(parent, false);
    return root;
}

GameObject* Templates::Instantiate(const std::string& id, Vec3 position, Quat rotation,
                                   Transform* parent) const {
    // Opened before the inner call so that placement happens inside a batch too.
    World::Batch batch(Context::Current().world);
    GameObject* root = Instantiate(id, parent);
    if (root) {
        root->GetTransform().SetPosition(position);
        root->GetTransform().SetRotation(rotation);
    }
    return root;
}

} // namespace tf::engine
