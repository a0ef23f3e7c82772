#pragma once

#include <string>
#include <vector>

namespace tf::engine {
class Templates;
}

namespace tf {

struct UnitData;

// The units' templates: "<unit id>_player" and "<unit id>_opponent" for every unit record, with body,
// collider, hit points and a sprite child; "<unit id>_projectile" for each ranged one; the landing
// trail "unit_trail"; and the effects of area heals, buffs and bursts.
class UnitTemplates {
public:
    static constexpr const char* TrailId = "unit_trail";
    static constexpr const char* HealEffectId = "unit_heal_vfx";
    static constexpr const char* BuffEffectId = "unit_buff_vfx";
    static constexpr const char* BurstEffectId = "orb_burst_vfx";
    // Units reaching this far shoot.
    static constexpr float kRangedReach = 4;
    static constexpr float kBodyRadius = 0.48f;

    static std::string ProjectileId(const std::string& unitId) { return unitId + "_projectile"; }
    static void Register(engine::Templates& templates, const std::vector<const UnitData*>& units);
};

} // namespace tf
