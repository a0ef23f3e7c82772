/*
 * Registers a factory for each match effect, pairing its template id with a particle look, a
 * lifetime and a size.
 */
#include "game/effects/EffectTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "framework/visuals/ParticleBurst.h"
#include "game/art/EffectLooks.h"

namespace tf {

using engine::GameObject;

namespace {

// Above the units and their shots.
constexpr int kEffectOrder = 60;

// Gives the bursts one shared draw order, so an effect added through here also lands above units
// and shots. The name passed in is the same id the template is registered under.
engine::GameObject* Burst(const char* name, const engine::ParticleLook& look, float lifetime, float size) {
    return MakeParticleBurst(name, look, lifetime, size, kEffectOrder);
}

} // namespace

void EffectTemplates::Register(engine::Templates& templates) {
    templates.Register(HitId, [] { return Burst(HitId, EffectLooks::Hit(), 0.25f, 1); });
    templates.Register(DeathId, [] { return Burst(DeathId, EffectLooks::Death(), 0.7f, 1.2f); });
    templates.Register(MergeId, [] { return Burst(MergeId, EffectLooks::Merge(), 0.5f, 2); });
    templates.Register(LandingId, [] { return Burst(LandingId, EffectLooks::Landing(), 0.45f, 1); });
}

} // namespace tf
