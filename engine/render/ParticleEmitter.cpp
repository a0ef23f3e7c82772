/*
 * Stamps an effect's play, stop and clear with game-clock times and holds no particles itself.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace tf::engine {

float ParticleEmitter::StartLifetime::Longest() const {
    // Taking the larger allows constantMin and constantMax in either order.
    return mode == Mode::Constant ? constant : std::max(constantMin, constantMax);
}

void ParticleEmitter::Play() {
    if (playing) return;
    playing = true;
    playTime = Time::GameTime();
}

void ParticleEmitter::Stop() {
    if (!playing) return;
    playing = false;
    stopTime = Time::GameTime();
}

void ParticleEmitter::Clear() {
    clearTime = Time::GameTime();
}

} // namespace tf::engine
