/*
 * Tests the game configuration at three levels. Plain GameConfig objects, made without any files,
 * show the list lookups and the defaults. The shipped asset, loaded through the fixture, is
 * checked for balance rules such as rising thresholds and harder opponents. Altered copies,
 * written to a folder and loaded by a restart, show that a missing or unsuitable field is logged
 * and the defaults stay.
 */
#include "game/config/GameConfig.h"
#include "ShippedDataFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

using tf::GameConfig;
using tf::engine::Log;

namespace {

TEST(GameConfigTest, ListLookupsClampTheIndex) {
    GameConfig config;
    // The lists differ in length on purpose: index 2 still reads its own turn count, 4, but is
    // past the end of the multipliers and gets the last one, 1.5. Index -3 reads the first entry
    // of both.
    config.TurnsPerArena = {2, 3, 4};
    config.SpawnerLevelMultipliers = {1.f, 1.5f};
    struct Case {
        int index, turns;
        float mult;
    };
    for (const Case& c :
         {Case{-3, 2, 1.f}, Case{0, 2, 1.f}, Case{1, 3, 1.5f}, Case{2, 4, 1.5f}, Case{99, 4, 1.5f}}) {
        EXPECT_EQ(config.GetTurnsForArena(c.index), c.turns) << c.index;
        EXPECT_EQ(config.GetSpawnerPowerMult(c.index), c.mult) << c.index;
    }
}

TEST(GameConfigTest, EmptyListsReadAsOneTurnAndNoMultiplier) {
    // Both lists start out empty, so there is no entry to clamp to and the lookups must fall back
    // to neutral values.
    GameConfig config;
    EXPECT_EQ(config.GetTurnsForArena(3), 1);
    EXPECT_EQ(config.GetSpawnerPowerMult(2), 1.f);
}

TEST(GameConfigTest, ANewAssetStartsWithTheDocumentedDefaults) {
    GameConfig config;
    EXPECT_EQ(config.Rounds, 3);
    EXPECT_EQ(config.CogsStartMatch, 75);
    EXPECT_EQ(config.CameraModeZooms.y, 25.f);
    EXPECT_EQ(config.OnboardingStrategy.MergeMinimumPieces, 8);
    EXPECT_FLOAT_EQ(config.OnboardingStrategy.MergeChance, 0.85f);
    EXPECT_FLOAT_EQ(config.TapAndHoldDelay, 0.15f);
    EXPECT_TRUE(config.ArenaThresholds.empty());
}

class ShippedGameConfigTest : public ShippedDataFixture {};

TEST_F(ShippedGameConfigTest, LoadsWithoutComplaint) {
    const GameConfig& config = GameConfig::Get();
    // The Get above comes first, since the log can show a loading error only once the asset has
    // been asked for.
    EXPECT_FALSE(Log::WasLogged("Configuration asset", spdlog::level::err));
    // A second call must return the same object, so references to the configuration can be kept.
    EXPECT_EQ(&GameConfig::Get(), &config);
    EXPECT_FALSE(config.Languages.empty());
    EXPECT_EQ(config.Languages[0].Code, "en");
}

TEST_F(ShippedGameConfigTest, ArenasRiseAndEveryListCoversThem) {
    const GameConfig& config = GameConfig::Get();
    ASSERT_GE(config.ArenaThresholds.size(), 8u);
    for (size_t i = 1; i < config.ArenaThresholds.size(); ++i)
        EXPECT_GT(config.ArenaThresholds[i], config.ArenaThresholds[i - 1]) << "arena " << i;
    // Equal lengths give each arena its own turn count, with no reliance on clamping. Neighbours
    // may share a count, while the thresholds must rise strictly.
    EXPECT_EQ(config.TurnsPerArena.size(), config.ArenaThresholds.size());
    for (size_t i = 1; i < config.TurnsPerArena.size(); ++i)
        EXPECT_GE(config.TurnsPerArena[i], config.TurnsPerArena[i - 1]) << "arena " << i;
    ASSERT_FALSE(config.SpawnerLevelMultipliers.empty());
    for (size_t i = 1; i < config.SpawnerLevelMultipliers.size(); ++i)
        EXPECT_GT(config.SpawnerLevelMultipliers[i], config.SpawnerLevelMultipliers[i - 1]) << "level " << i;
}

TEST_F(ShippedGameConfigTest, OpponentsGetHarderArenaByArena) {
    const GameConfig& config = GameConfig::Get();
    ASSERT_GE(config.EnemyStrategies.size(), 4u);
    // Tuples compare from left to right: unit levels decide first, the summed extra cogs break a
    // tie, and the merge chance comes last. So (1, 0, 0.5) ranks above (0, 100, 0.9).
    auto strength = [](const tf::EnemyStrategy& s) {
        return std::tuple(s.ExtraUnitLevels, s.ExtraCogsAtStart + s.ExtraCogsPerTurn, s.MergeChance);
    };
    // Onboarding may be as strong as the first regular strategy but not stronger; from there on
    // each step must be strictly harder.
    EXPECT_LE(strength(config.OnboardingStrategy), strength(config.EnemyStrategies[0]));
    for (size_t i = 1; i < config.EnemyStrategies.size(); ++i)
        EXPECT_LT(strength(config.EnemyStrategies[i - 1]), strength(config.EnemyStrategies[i]))
            << "strategy " << i;
    for (auto& s : config.EnemyStrategies) {
        EXPECT_GE(s.BuyLimitPerTurn, 1);
        for (float chance :
             {s.MergeChance, s.ReconnectChance, s.TickerConnectChance, s.SpawnAtTickerChance}) {
            EXPECT_GE(chance, 0.f);
            EXPECT_LE(chance, 1.f);
        }
    }
}

// A copy of the shipped asset in a folder of its own, to break one field.
class BrokenGameConfigTest : public ShippedDataFixture {
protected:
    // Writes the given JSON as the only file of a new resources folder and restarts, so the next
    // Get loads it. It can be called again within a test, and the later text overwrites the
    // earlier. A reference from Get should not be kept across it.
    void Use(nlohmann::json json) {
        resources = folder / "resources";
        std::filesystem::create_directories(resources / "config");
        std::ofstream(resources / "config/GameConfig.json") << json.dump();
        Restart();
    }
    // Parses the shipped file anew on each call, so one alteration doesn't carry over into the
    // next.
    static nlohmann::json Shipped() {
        std::ifstream in(std::filesystem::path(TICKFORGE_TEST_RESOURCES) / "config/GameConfig.json");
        return nlohmann::json::parse(in);
    }
};

TEST_F(BrokenGameConfigTest, AMissingOrMistypedFieldIsNamedAndTheDefaultsStay) {
    auto missing = Shipped();
    missing.erase("CogsPerTurn");
    Use(missing);
    EXPECT_EQ(GameConfig::Get().CogsPerTurn, 50);
    EXPECT_TRUE(Log::WasLogged("CogsPerTurn", spdlog::level::err));

    auto mistyped = Shipped();
    mistyped["EnemyStrategies"][1]["MergeChance"] = "high";
    Use(mistyped);
    // The whole list stays empty as in a new asset, although only one field of its second entry is
    // wrong.
    EXPECT_TRUE(GameConfig::Get().EnemyStrategies.empty());
    EXPECT_TRUE(Log::WasLogged("/EnemyStrategies/1/MergeChance", spdlog::level::err));
}

// Read as the library reads it, 2.5 would play as 2 rounds.
TEST_F(BrokenGameConfigTest, AFractionInAWholeNumberFieldKeepsTheDefaults) {
    auto fraction = Shipped();
    fraction["Rounds"] = 2.5;
    Use(fraction);
    EXPECT_EQ(GameConfig::Get().Rounds, 3);
    EXPECT_TRUE(Log::WasLogged("(/Rounds) must be a whole number, but is 2.5", spdlog::level::err));

    auto whole = Shipped();
    // Written out as 4.0, a floating-point number in JSON, yet accepted because its value is
    // whole. The rule is about the value, not the way it is written.
    whole["Rounds"] = 4.0;
    whole["TurnsPerArena"][0] = 6.0;
    Use(whole);
    EXPECT_EQ(GameConfig::Get().Rounds, 4);
    EXPECT_EQ(GameConfig::Get().TurnsPerArena[0], 6);
}

} // namespace
