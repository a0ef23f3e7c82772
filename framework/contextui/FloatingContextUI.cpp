#include "framework/contextui/FloatingContextUI.h"

#include "engine/runtime/Engine.h"
#include "framework/core/AutoDestroy.h"

namespace tf {

void FloatingContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                              const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    if (DestroyAfter <= 0) return;
    // Set up before it wakes: it has no particles to wait for.
    engine::World::Batch batch(engine::Engine::Current().world);
    auto* autoDestroy = GetGameObject().AddComponent<AutoDestroy>();
    autoDestroy->checkForParticles = false;
    autoDestroy->destroyAfter = DestroyAfter;
}

} // namespace tf
