/*
 * Walks from the object itself to the root; one enabled group that is not interactable is enough
 * to refuse, while disabled groups are passed over.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace tf::engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        for (auto* group : t->GetGameObject().GetComponents<CanvasGroup>())
            if (group->IsEnabled() && !group->interactable) return false;
    return true;
}

} // namespace tf::engine
