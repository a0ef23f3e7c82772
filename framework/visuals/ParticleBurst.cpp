/*
 * Builds one object out of an emitter, a renderer and a timer that share its lifetime, and hands
 * back the root for the caller to place or pool.
 */
#include "framework/visuals/ParticleBurst.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleRenderer.h"
#include "framework/core/AutoDestroy.h"

namespace tf {

engine::GameObject* MakeParticleBurst(const char* name, const engine::ParticleLook& look, float lifetime,
                                      float size, int sortingOrder) {
    engine::GameObject* root = engine::GameObject::Create(name);
    auto* emitter = root->AddComponent<engine::ParticleEmitter>();
    emitter->looping = false;
    // The emitter runs for 0.05 seconds and does not loop, so the particles come out practically
    // together.
    emitter->duration = 0.05f;
    emitter->startLifetime.constant = lifetime;
    auto* particles = root->AddComponent<engine::ParticleRenderer>();
    particles->look = look;
    particles->size = size;
    particles->sortingOrder = sortingOrder;
    // Restarts the burst when switched on and waits for its particles before switching off.
    auto* timer = root->AddComponent<AutoDestroy>();
    timer->disableInsteadOfDestroy = true;
    // Read from the emitter, so the two times stay equal if the duration above changes.
    timer->destroyAfter = emitter->duration;
    return root;
}

} // namespace tf
