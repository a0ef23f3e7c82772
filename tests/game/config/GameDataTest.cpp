/*
 * Loads the shipped sheets and checks them as content: order, lookups, fair numbers, links between
 * units and gears, and texts in each language. GameData::Get gives the loaded tables, GameConfig
 * supplies the limits they are measured against, and DataLoader holds the problems found and the
 * localized texts. Most tests loop over the tables instead of naming rows, so a new unit or gear
 * is covered as soon as it is in the sheets.
 */
#include "game/config/GameData.h"
#include "ShippedDataFixture.h"
#include "game/config/GameConfig.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using tf::DataLoader;
using tf::GameConfig;
using tf::GameData;
using tf::engine::Log;

namespace {

class ShippedGameDataTest : public ShippedDataFixture {
protected:
    // One test switches the language, so it is put back here, while the base fixture's setup still
    // stands.
    void TearDown() override {
        ResetLanguage();
        ShippedDataFixture::TearDown();
    }
};

TEST_F(ShippedGameDataTest, LoadsWithoutProblems) {
    // Called for its effect: the data has to be loaded before the list of problems means anything.
    GameData::Get();
    // The message after the macro is evaluated only on failure, when the list has a first element,
    // so front() is not called on an empty one.
    EXPECT_TRUE(DataLoader::Instance().Problems().empty())
        << DataLoader::Instance().Problems().front().ToString();
    EXPECT_FALSE(Log::WasLogged("Data: ", spdlog::level::err));
}

TEST_F(ShippedGameDataTest, UnitsKeepSheetOrderInTheListAndTheDictionary) {
    auto& data = GameData::Get();
    ASSERT_GE(data.SortedUnitData.size(), 6u);
    ASSERT_EQ(data.SortedUnitData.size(), data.UnitData.size());
    size_t i = 0;
    for (auto& [id, unit] : data.UnitData) {
        // The list holds pointers to the dictionary's own entries, so this compares addresses and
        // a list of copies would fail. The equal sizes asserted above keep the index in range.
        EXPECT_EQ(data.SortedUnitData[i], &unit);
        EXPECT_EQ(unit.Id, id);
        ++i;
    }
    EXPECT_EQ(data.SortedUnitData[0]->Id, "soldier");
    EXPECT_EQ(data.SortedUnitData[1]->Id, "archer");
}

TEST_F(ShippedGameDataTest, AnUnknownIdIsNoneAndQuiet) {
    EXPECT_EQ(GameData::Get().GetUnitData("dragon"), nullptr);
    // Ids are case-sensitive: soldier exists, Soldier does not.
    EXPECT_EQ(GameData::Get().GetUnitData("Soldier"), nullptr);
    EXPECT_EQ(GameData::Get().GetGearData("spawner_gear_dragon"), nullptr);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(ShippedGameDataTest, TheRosterIsPlayableAndFair) {
    auto& data = GameData::Get();
    const auto& arenas = GameConfig::Get().ArenaThresholds;
    std::set<std::string> modifiers;
    for (const tf::UnitData* unit : data.SortedUnitData) {
        SCOPED_TRACE(unit->Id);
        // Gathered over the whole roster and compared as a set at the end, so a modifier that no
        // unit uses any more fails the test just like a new one.
        if (!unit->Modifier.empty()) modifiers.insert(unit->Modifier);
        EXPECT_GT(unit->Threshold, 0);
        EXPECT_GT(unit->BaseDamage, 0);
        EXPECT_GT(unit->BaseHealth, 0);
        EXPECT_GT(unit->Range, 0.f);
        EXPECT_GT(unit->DamageDelay, 0.f);
        EXPECT_GE(unit->SpawnLanePerc, 0.f);
        EXPECT_LT(unit->SpawnLanePerc, 0.5f) << "units land on their own half";
        // The cast turns a negative index into a huge number, so this one check covers both ends
        // and must come before the index is used on the next line.
        ASSERT_LT(size_t(unit->UnlockArenaIndex), arenas.size());
        EXPECT_LT(unit->UnlockBattleIndex, arenas[unit->UnlockArenaIndex])
            << "reachable before the arena ends";
        EXPECT_LT(unit->GetCost(0), unit->GetCost(1));
    }
    EXPECT_TRUE(data.GetUnitData("soldier")->IsUnlockedAt(0, 0));
    EXPECT_TRUE(data.GetUnitData("archer")->IsUnlockedAt(0, 0));
    EXPECT_EQ(modifiers,
              (std::set<std::string>{"BerzerkModifier", "RangeDamageEffectiveModifier", "BonusPercMaxHP",
                                     "DamageModifier", "AoEHealingModifier", "AoEDamageModifier"}));
}

TEST_F(ShippedGameDataTest, EveryUnitHasItsSpawnerGearAndTheMultipliersAreFree) {
    auto& data = GameData::Get();
    for (const tf::UnitData* unit : data.SortedUnitData) {
        // Gears are found by a naming rule: the unit archer needs a gear spawner_gear_archer,
        // which in turn must link back to archer.
        const tf::GearData* gear = data.GetGearData("spawner_gear_" + unit->Id);
        ASSERT_NE(gear, nullptr) << unit->Id;
        EXPECT_EQ(gear->LinkedUnit, unit->Id);
    }
    for (const char* id : {"multiplier_gear_1", "multiplier_gear_2", "multiplier_gear_4"}) {
        const tf::GearData* gear = data.GetGearData(id);
        ASSERT_NE(gear, nullptr) << id;
        EXPECT_TRUE(gear->LinkedUnit.empty()) << id;
    }
    for (auto& [id, gear] : data.GearData) {
        EXPECT_GT(gear.Cost, 0) << id;
        EXPECT_GT(gear.DropRate, 0.f) << id;
        // A gear must cost less than the starting cogs and one turn's income together. With 75 and
        // 50, that allows up to 124.
        EXPECT_LT(gear.Cost, GameConfig::Get().CogsStartMatch + GameConfig::Get().CogsPerTurn) << id;
        if (!gear.LinkedUnit.empty()) {
            EXPECT_NE(data.GetUnitData(gear.LinkedUnit), nullptr) << id;
        }
    }
}

TEST_F(ShippedGameDataTest, EveryLanguageNamesEveryUnitArenaAndDialog) {
    // The keys are built from the loaded data, so a new unit brings its name and both
    // descriptions, such as Unit_archer_description, and a new arena its Arena entry.
    std::vector<std::string> keys;
    for (const tf::UnitData* unit : GameData::Get().SortedUnitData)
        for (const char* suffix : {"", "_description", "_description_short"})
            keys.push_back("Unit_" + unit->Id + suffix);
    for (size_t i = 0; i < GameConfig::Get().ArenaThresholds.size(); ++i)
        keys.push_back("Arena." + std::to_string(i));
    for (const char* dialog : {"dialog_soldier_cog", "dialog_multiplier_cog", "dialog_archer_cog",
                               "dialog_merge_cog", "dialog_unit_collection"}) {
        keys.push_back(std::string(dialog) + "_title");
        keys.push_back(std::string(dialog) + "_page_1");
    }
    // Filled during the English pass and read by the others, so English has to come first in
    // Languages for the comparison to mean something.
    std::map<std::string, std::string> english;
    for (auto& language : GameConfig::Get().Languages) {
        SCOPED_TRACE(language.Code);
        UseLanguage(language.Code);
        for (auto& key : keys) {
            std::string text;
            // Asserted, so the first missing key ends the test instead of repeating for the rest.
            ASSERT_TRUE(DataLoader::Instance().TryGetLocalized(key, text)) << key;
            EXPECT_FALSE(text.empty()) << key;
            if (language.Code == "en") {
                english[key] = text;
            } else if (key.find("description") != std::string::npos) {
                // Only descriptions must differ from the English, since a short name or title may
                // rightly be the same in two languages.
                EXPECT_NE(text, english[key]) << key << " is not translated";
            }
        }
    }
}

} // namespace
