#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace tf::engine {

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    Engine::Current().System<AudioSystem>().Play(*this);
}

void AudioSource::Stop() {
    if (system) system->Stop(*this);
}

} // namespace tf::engine
