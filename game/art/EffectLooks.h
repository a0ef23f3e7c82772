#pragma once

#include "engine/render/ParticleLook.h"

namespace tf {

// The particle looks of the game's effects.
struct EffectLooks {
    static engine::ParticleLook Trail();   // soft dots left behind a landing unit
    static engine::ParticleLook Heal();    // green pluses rising
    static engine::ParticleLook Buff();    // orange arrows rising
    static engine::ParticleLook Stars();   // gold stars bursting out with a sparkle
    static engine::ParticleLook Merge();   // sparks flying out of a merge
    static engine::ParticleLook Hit();     // a few white sparks where a blow lands
    static engine::ParticleLook Death();   // grey dust of a fallen unit
    static engine::ParticleLook Landing(); // the dust a unit raises as it lands
};

} // namespace tf
