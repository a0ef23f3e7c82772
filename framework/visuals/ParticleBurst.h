#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/ParticleLook.h"

namespace tf {

// A pooled effect template's object: one burst of particles that plays each time the effect is
// switched on, and switches itself off (back to the effect pool) once its particles are gone.
engine::GameObject* MakeParticleBurst(const char* name, const engine::ParticleLook& look, float lifetime,
                                      float size, int sortingOrder);

} // namespace tf
