#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace tf {

// Keeps a sound on the object that made it, after that object has moved in its own update.
class AudioAnchor : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;

    void LateUpdate() override {
        if (engine::GameObject* t = target.Get()) GetTransform().SetPosition(t->GetTransform().Position());
    }
};

} // namespace tf
