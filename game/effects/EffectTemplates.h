#pragma once

namespace tf::engine {
class Templates;
}

namespace tf {

// The pooled particle effects of a match, each reached through the effect map by its effect id:
// hits, deaths, gear merges and unit landings. Each plays once when switched on and switches itself
// off when its particles are gone, which hands it back to the pool.
class EffectTemplates {
public:
    static constexpr const char* HitId = "unit_hit_vfx";
    static constexpr const char* DeathId = "unit_death_vfx";
    static constexpr const char* MergeId = "gear_merge_vfx";
    static constexpr const char* LandingId = "unit_landing_vfx";

    // Effect ids of the effect map.
    static constexpr const char* HitEffect = "UnitHit";
    static constexpr const char* DeathEffect = "UnitDeath";
    static constexpr const char* MergeEffect = "GearMerge";
    static constexpr const char* LandingEffect = "UnitLanding";

    static void Register(engine::Templates& templates);
};

} // namespace tf
