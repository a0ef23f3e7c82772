#include "game/effects/EffectTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleRenderer.h"
#include "framework/core/AutoDestroy.h"
#include "game/art/EffectLooks.h"

namespace tf {

using engine::GameObject;

namespace {

// Above the units and their shots.
constexpr int kEffectOrder = 60;

// One burst that plays each time the effect is switched on.
engine::GameObject* Burst(const char* name, const engine::ParticleLook& look, float lifetime, float size) {
    GameObject* root = GameObject::Create(name);
    auto* emitter = root->AddComponent<engine::ParticleEmitter>();
    emitter->looping = false;
    emitter->duration = 0.05f;
    emitter->startLifetime.constant = lifetime;
    auto* particles = root->AddComponent<engine::ParticleRenderer>();
    particles->look = look;
    particles->size = size;
    particles->sortingOrder = kEffectOrder;
    // Restarts the burst when switched on and waits for its particles before switching off.
    auto* timer = root->AddComponent<AutoDestroy>();
    timer->disableInsteadOfDestroy = true;
    timer->destroyAfter = emitter->duration;
    return root;
}

} // namespace

void EffectTemplates::Register(engine::Templates& templates) {
    templates.Register(HitId, [] { return Burst(HitId, EffectLooks::Hit(), 0.25f, 1); });
    templates.Register(DeathId, [] { return Burst(DeathId, EffectLooks::Death(), 0.7f, 1.2f); });
    templates.Register(MergeId, [] { return Burst(MergeId, EffectLooks::Merge(), 0.5f, 2); });
    templates.Register(LandingId, [] { return Burst(LandingId, EffectLooks::Landing(), 0.45f, 1); });
}

} // namespace tf
