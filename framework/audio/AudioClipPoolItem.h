#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"

#include <string>

namespace tf {

class AutoDestroy;
class AudioPoolReturner;

// One pooled sound source: playing (object on, countdown running) or idle in the controller's queue.
struct AudioClipPoolItem {
    std::string id; // the sound id it plays; empty while idle
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<AutoDestroy> autoDestroy;
    engine::Ref<AudioPoolReturner> audioPoolReturner;
};

} // namespace tf
