/*
 * Checks the arithmetic, unlock rule, saved level and localised texts of unit records. The first
 * tests fill plain UnitData values by hand and need no engine. Those on UnitProgressTest read the
 * shipped records through GameData, count wins in ArenaController and save through Database, so
 * they run on the fixture's fresh save folder.
 */
#include "game/config/UnitData.h"
#include "ShippedDataFixture.h"
#include "framework/save/Database.h"
#include "game/arena/ArenaController.h"
#include "game/config/ArenaData.h"
#include "game/config/GameConfig.h"
#include "game/config/GearData.h"

#include <gtest/gtest.h>

using tf::ArenaData;
using tf::Database;
using tf::GameData;
using tf::GearData;
using tf::ScaleByLevel;
using tf::UnitData;
using tf::engine::Log;

namespace {

TEST(UnitDataTest, LevelFormulaRoundsTheFloatProductHalfToEven) {
    struct Case {
        int base, perLevel, level;
        float mult;
        int expected;
    };
    // The exact halves rule out simpler rounding: 12.5 goes down to 12 while 13.5 goes up to 14,
    // and 2.6 giving 3 rules out truncation. Level -1 takes one perLevel off the base, 1 - 1 = 0.
    for (const Case& c : {
             Case{10, 3, 2, 1.25f, 20}, // 16 * 1.25
             Case{10, 3, 2, 1.0f, 16},
             Case{10, 0, 0, 1.25f, 12},  // 12.5
             Case{12, 0, 0, 1.125f, 14}, // 13.5
             Case{5, 0, 0, -0.5f, -2},   // -2.5
             Case{7, 0, 0, 0.5f, 4},     // 3.5
             Case{10, 5, 0, 0.26f, 3},
             // In float 25 * 0.1f is exactly 2.5 and goes to 2; a double product would be 2.5000000037 -> 3.
             Case{25, 0, 0, 0.1f, 2},
             Case{1, 1, -1, 3.0f, 0},
         })
        EXPECT_EQ(ScaleByLevel(c.base, c.perLevel, c.level, c.mult), c.expected)
            << c.base << " + " << c.level << " * " << c.perLevel << " times " << c.mult;
}

TEST(UnitDataTest, DamageHealthAndCostUseTheirOwnColumns) {
    UnitData unit;
    unit.BaseDamage = 10;
    unit.DamagePerLevel = 3;
    unit.BaseHealth = 100;
    unit.HealthPerLevel = 20;
    unit.BaseCost = 50;
    unit.CostPerLevel = 25;
    // Damage is (10 + 2 * 3) * 1.25 = 20 and health (100 + 2 * 20) * 1.25 = 175. Cost takes no
    // multiplier: 50 + 3 * 25 = 125.
    EXPECT_EQ(unit.GetDamage(2, 1.25f), 20);
    EXPECT_EQ(unit.GetHealth(2, 1.25f), 175);
    EXPECT_EQ(unit.GetCost(0), 50);
    EXPECT_EQ(unit.GetCost(3), 125);
}

TEST(UnitDataTest, UnlockRule) {
    struct Case {
        int unlockArena, unlockBattle, arena, wins;
        bool unlocked;
    };
    // Wins count only in the unlock arena itself. For arena 1 and battle 2, nine wins in arena 0
    // do not help, while any later arena unlocks the unit with no wins at all.
    for (const Case& c :
         {Case{1, 2, 0, 9, false}, Case{1, 2, 1, 1, false}, Case{1, 2, 1, 2, true}, Case{1, 2, 1, 7, true},
          Case{1, 2, 2, 0, true}, Case{1, 2, 7, 0, true}, Case{0, 0, 0, 0, true}}) {
        UnitData unit;
        unit.UnlockArenaIndex = c.unlockArena;
        unit.UnlockBattleIndex = c.unlockBattle;
        EXPECT_EQ(unit.IsUnlockedAt(c.arena, c.wins), c.unlocked)
            << "unlock " << c.unlockArena << "/" << c.unlockBattle << " in arena " << c.arena << " with "
            << c.wins << " wins";
    }
}

class UnitProgressTest : public ShippedDataFixture {};

TEST_F(UnitProgressTest, LevelStartsAtZeroAndSurvivesARestart) {
    const UnitData& soldier = *GameData::Get().GetUnitData("soldier");
    EXPECT_EQ(soldier.LevelKey(), "unit_level_soldier");
    EXPECT_EQ(soldier.GetLevel(), 0);
    soldier.AddLevel();
    soldier.AddLevel();
    EXPECT_EQ(soldier.GetLevel(), 2);
    EXPECT_EQ(GameData::Get().GetUnitData("archer")->GetLevel(), 0);
    // A failed write ends the test here, because the level read after Restart has to come from the
    // save.
    ASSERT_TRUE(Database::Instance().ForceWriteSave());
    Restart();
    EXPECT_EQ(GameData::Get().GetUnitData("soldier")->GetLevel(), 2);
}

TEST_F(UnitProgressTest, UnitsAndTheirGearsUnlockWithTheArenaCounters) {
    UnitData late;
    late.Id = "late";
    late.UnlockArenaIndex = 1;
    late.UnlockBattleIndex = 2;
    // The gear names its unit by id, so the record must be in GameData before the gear's lock can
    // follow it.
    GameData::Get().UnitData.InsertOrAssign("late", late);
    const GearData gear{"spawner_gear_late", 10, 1, "late"};
    auto& arenas = tf::ArenaController::Instance();
    int firstArenaWins = tf::GameConfig::Get().ArenaThresholds.at(0);

    // The threshold's wins complete arena 0, and the extra one is the first win in arena 1, one
    // short of the two that the unit asks for.
    for (int win = 0; win < firstArenaWins + 1; ++win)
        arenas.MarkBattleWon();
    ASSERT_EQ(arenas.ArenaIndex(), 1);
    EXPECT_FALSE(arenas.IsUnlocked(*GameData::Get().GetUnitData("late"))) << "one win in its arena";
    EXPECT_FALSE(arenas.IsUnlocked(gear));
    arenas.MarkBattleWon();
    EXPECT_TRUE(arenas.IsUnlocked(*GameData::Get().GetUnitData("late"))) << "two wins in its arena";
    EXPECT_TRUE(arenas.IsUnlocked(gear));
}

TEST_F(UnitProgressTest, GearsWithoutALinkAreAlwaysAvailableAndUnknownLinksNever) {
    // The last field is the id of the linked unit. The extra parentheses keep the commas in the
    // braces from splitting the macro's arguments.
    EXPECT_TRUE((GearData{"multiplier_gear_1", 20, 1, ""}.IsUnlockedAt(0, 0)));
    EXPECT_FALSE((GearData{"spawner_gear_ghost", 20, 1, "ghost"}.IsUnlockedAt(99, 99)));
}

TEST_F(UnitProgressTest, NamesAreLocalisedAndFallBackToTheirKeys) {
    const UnitData& soldier = *GameData::Get().GetUnitData("soldier");
    EXPECT_EQ(soldier.Name(), tf::DataLoader::Instance().GetLocalized("Unit_soldier"));
    EXPECT_NE(soldier.Name(), "Unit_soldier");
    EXPECT_NE(soldier.Description(), "Unit_soldier_description");
    // Has to come before the ghost lookups, which log this very message.
    EXPECT_FALSE(Log::WasLogged("Could not find key"));

    UnitData ghost;
    ghost.Id = "ghost";
    EXPECT_EQ(ghost.Name(), "Unit_ghost");
    EXPECT_EQ(ghost.Description(), "Unit_ghost_description");
    EXPECT_TRUE(
        Log::WasLogged("Localization: Could not find key Unit_ghost_description", spdlog::level::warn));

    // Arenas follow the same rule: index 99 has no text and gives its key back, index 0 has one.
    EXPECT_EQ((ArenaData{99, 3}.Name()), "Arena.99");
    EXPECT_NE((ArenaData{0, 3}.Name()), "Arena.0");
    EXPECT_EQ((ArenaData{2, 3}.Icon()), "icon_arena_2");
}

} // namespace
