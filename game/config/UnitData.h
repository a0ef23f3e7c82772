#pragma once

#include <string>
#include <string_view>

namespace tf {

// One unit type, a row of the UNITS sheet. Never changed after loading; only the saved level moves.
struct UnitData {
    // The modifier kinds a unit may name; any other name gives no modifier.
    static constexpr const char* ModifierKinds[] = {"BerzerkModifier",    "RangeDamageEffectiveModifier",
                                                    "BonusPercMaxHP",     "DamageModifier",
                                                    "AoEHealingModifier", "AoEDamageModifier"};
    static bool IsModifierKind(std::string_view name);

    std::string Id;
    std::string Icon;
    int BaseDamage = 0;
    int BaseHealth = 0;
    int BaseCost = 0;
    int DamagePerLevel = 0;
    int HealthPerLevel = 0;
    int CostPerLevel = 0;
    float Range = 0;
    float DamageDelay = 0;
    float SpawnLanePerc = 0;
    float BaseMovementSpeed = 0;
    int Threshold = 0;
    int UnlockArenaIndex = 0;
    int UnlockBattleIndex = 0;
    std::string Modifier;

    // Localised "Unit_<id>" and "Unit_<id>_description"; the key itself when missing.
    std::string Name() const;
    std::string Description() const;

    // The save key of the player's upgrade level: "unit_level_<id>".
    std::string LevelKey() const;
    // The saved upgrade level, 0 until the first upgrade.
    int GetLevel() const;
    // One level up, saved; charging for it is the caller's business.
    void AddLevel() const;

    // (Base + level * PerLevel) as a float times mult, rounded half to even.
    int GetDamage(int level, float mult) const;
    int GetHealth(int level, float mult) const;
    // The price of the upgrade from level to level + 1.
    int GetCost(int level) const;

    // Available in that arena after that many wins there: an earlier unlock arena, or this one with
    // enough wins.
    bool IsUnlockedAt(int arenaIndex, int arenaWins) const;
};

// The level formula: s = base + level * perLevel (int), p = float(s) * mult (float), p rounded half to even.
int ScaleByLevel(int base, int perLevel, int level, float mult);

} // namespace tf
