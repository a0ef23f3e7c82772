/*
 * Passes play and stop requests to the audio system, ignoring Play() without a clip or while
 * inactive.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"

namespace tf::engine {

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    Context::Current().System<AudioSystem>().Play(*this);
}

void AudioSource::Stop() {
    if (system) system->Stop(*this);
}

} // namespace tf::engine
