/*
 * Keeps a template id and its spawned gear in step. A new id destroys the shown gear first, while
 * detaching only drops the reference; both raise the change event last, so listeners read the
 * finished state.
 */
#include "game/input/GearHolder.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/gears/GearController.h"

namespace tf {

GearController* GearHolder::Gear() const {
    return gear.Get();
}

void GearHolder::SetGear(const std::string& templateId) {
    id = templateId;
    if (GearController* shown = gear.Get()) engine::Destroy(&shown->GetGameObject());
    gear.Reset();
    if (!id.empty()) {
        engine::Transform* parent = Container ? &Container->GetTransform() : &GetTransform();
        // The id stays set even if spawning fails, so Id() can name a gear while Gear() is null.
        if (engine::GameObject* object = engine::Engine::Current().templates.Instantiate(id, parent)) {
            gear = object->GetComponent<GearController>();
            if (!gear) engine::Log::Error("Gear holder: template '{}' has no gear on it", id);
        }
    }
    onGearIdChanged.Raise();
}

void GearHolder::UnattachGear() {
    id.clear();
    gear.Reset();
    onGearIdChanged.Raise();
}

} // namespace tf
