#pragma once

#include "engine/core/Component.h"
#include "framework/audio/AudioClipPoolItem.h"

#include <memory>

namespace tf {

class AudioController;

// Sits on a pooled sound source and hands it back to the controller whenever the object is switched off.
class AudioPoolReturner : public engine::Component {
public:
    std::shared_ptr<AudioClipPoolItem> audioClipPoolItem;

    void Awake() override;
    void OnDisable() override;

private:
    // A controller that is gone (its scene unloaded) takes nothing back.
    engine::Ref<AudioController> controller;
};

} // namespace tf
