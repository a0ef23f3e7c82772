/*
 * Ticks spawner gears by hand and checks what they collect, order and show. In combat the power of
 * a tick goes into Stacks, and each full threshold is paid for with an order that the fake scene
 * records; a preview tick sets the rate and leaves Stacks alone. A merge raises the target's level
 * in place and requests floating texts, which are read back from a recorded list. The match and
 * the unit records are shared by the gears, so they have to be arranged before the tick or merge
 * that depends on them.
 */
#include "game/gears/SpawnerGearController.h"

#include "engine/core/GameObject.h"
#include "framework/contextui/ContextUIAttacher.h"
#include "framework/contextui/FloatingText.h"
#include "game/config/UnitData.h"
#include "game/match/CombatMatchController.h"
#include "game/match/MatchSounds.h"
#include "tests/game/gears/BoardTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf::testing {
namespace {

using engine::Vec3;

class SpawnerGearControllerTest : public BoardTestScene {
protected:
    // No cell used below touches (4, 2); (5, 3) is only diagonal to it.
    SpawnerGearControllerTest() { PlaceTicker(board, 4, 2); }

    // A soldier gear far from the ticking gear, so only the test drives it.
    SpawnerGearController& Soldier(int level = 0, int x = 0, int y = 0) {
        auto& gear = Put<SpawnerGearController>(board, "spawner_gear_soldier", x, y);
        gear.Level = level;
        return gear;
    }
    int Plates(const SpawnerGearController& gear) const {
        int plates = 0;
        for (auto* child : gear.GetTransform().Children())
            plates += child->GetGameObject().Name() == "GearStack";
        return plates;
    }

    CombatMatchController& match = CombatMatchController::Instance();
    UserBoardController& board = MakeBoard();
};

TEST_F(SpawnerGearControllerTest, OneStepCanOrderSeveralUnitsAtDifferentDepths) {
    // Orders must carry this level 4, not the saved level, which is 0 on a fresh save.
    board.SetUnitLevelSource([](const std::string&) { return 4; });
    SpawnerGearController& gear = Soldier(2);
    int spawned = 0;
    gear.onSpawnUnit.Add([&] { spawned++; });
    // This alone lets a gear collect; scene.combat stays false throughout these tests.
    match.StartCombat();
    // Set after StartCombat, which clears the stacks. 8 + 25 = 33 pays for three units at
    // threshold 10 and leaves 3, hence the 0.3 below.
    gear.Stacks = 8;

    gear.Tick(25, false);

    EXPECT_EQ(gear.Stacks, 3);
    EXPECT_EQ(spawned, 3);
    ASSERT_EQ(scene.orders.size(), 3u);
    Vec3 at = gear.GetTransform().Position();
    // The first unit starts farthest along negative z and each later one 20 closer to the gear.
    const float depths[] = {48, 28, 8};
    for (size_t i = 0; i < 3; ++i) {
        const auto& order = scene.orders[i];
        EXPECT_EQ(order.id, "soldier");
        EXPECT_EQ(order.user, User::Player);
        EXPECT_EQ(order.from, (at - Vec3{0, 0, depths[i]})) << i;
        EXPECT_EQ(order.unitLevel, 4);
        EXPECT_EQ(order.powerMult, 1.5f) << "the multiplier of level 2";
    }
    EXPECT_FLOAT_EQ(gear.GetSpawnPerc(), 0.3f);
}

TEST_F(SpawnerGearControllerTest, UnitWithoutAPositiveThresholdOrdersNothing) {
    GameData::Get().UnitData.Find("soldier")->Threshold = 0;
    SpawnerGearController& gear = Soldier(1);
    match.StartCombat();
    gear.Tick(5, false);
    EXPECT_TRUE(scene.orders.empty()) << "instead of ordering units without end";
    EXPECT_TRUE(engine::Log::WasLogged("threshold 0", spdlog::level::err));
    // The expected error has to go before teardown, where the scene's destructor turns each
    // captured error into a failure.
    engine::Log::ClearCaptured();
}

struct CollectCase {
    const char* name;
    // A plain function pointer, so the lambdas can capture nothing and get all they change as
    // arguments.
    void (*arrange)(FakeCombatScene&, SpawnerGearController&, CombatMatchController&);
    float expected;
};

TEST_F(SpawnerGearControllerTest, CollectsOnlyInCombatWhileDownAndNothingIsShownOverIt) {
    // The tick of 4 stays below the threshold of 10, so no unit is ordered and Stacks shows
    // exactly what was collected.
    const std::vector<CollectCase> cases = {
        {"board phase", [](FakeCombatScene&, SpawnerGearController&, CombatMatchController&) {}, 0},
        {"combat",
         [](FakeCombatScene&, SpawnerGearController&, CombatMatchController& m) { m.StartCombat(); }, 4},
        {"held by the finger",
         [](FakeCombatScene&, SpawnerGearController& g, CombatMatchController& m) {
             m.StartCombat();
             g.SetStopRotation(true);
         },
         0},
        {"an overlay",
         [](FakeCombatScene& s, SpawnerGearController&, CombatMatchController& m) {
             m.StartCombat();
             s.overlay = true;
         },
         0},
        {"a held overlay counts too",
         [](FakeCombatScene& s, SpawnerGearController&, CombatMatchController& m) {
             m.StartCombat();
             s.heldOverlay = true;
         },
         0},
        {"a panel",
         [](FakeCombatScene& s, SpawnerGearController&, CombatMatchController& m) {
             m.StartCombat();
             s.panel = true;
         },
         0},
        {"after the combat was decided",
         [](FakeCombatScene&, SpawnerGearController&, CombatMatchController& m) {
             m.StartCombat();
             m.onCombatEnd.Raise(User::Opponent);
         },
         0},
    };
    for (const auto& c : cases) {
        // Resets the scene's flags but not the match. The board phase case therefore comes first,
        // before a combat has begun, and the others start their own.
        scene.Clear();
        SpawnerGearController& gear = Soldier(1, 0, 0);
        c.arrange(scene, gear, match);
        gear.Tick(4, false);
        EXPECT_EQ(gear.Stacks, c.expected) << c.name;
        EXPECT_EQ(gear.IsAddingStacks(), c.expected > 0) << c.name;
        board.RemoveFromGrid(gear);
        engine::Destroy(&gear.GetGameObject());
        engine.Step();
    }
    EXPECT_TRUE(scene.orders.empty());
}

TEST_F(SpawnerGearControllerTest, CombatStartClearsStacksAndCombatEndKeepsThem) {
    SpawnerGearController& gear = Soldier(1);
    match.StartCombat();
    // Below the threshold of 10, so no unit takes anything from the stacks before the combat ends.
    gear.Tick(7, false);
    match.onCombatEnd.Raise(User::Player);
    EXPECT_EQ(gear.Stacks, 7) << "left until the next combat";
    match.StartCombat();
    EXPECT_EQ(gear.Stacks, 0);
}

TEST_F(SpawnerGearControllerTest, PreviewSetsTheRatePowerAndLiftingClearsItAtOnce) {
    SpawnerGearController& gear = Soldier(1);
    SpawnerGearController& other = Soldier(1, 1, 0);
    gear.Tick(6, true);
    other.Tick(6, true);
    EXPECT_EQ(gear.TotalTickPower, 6);
    EXPECT_EQ(gear.Stacks, 0) << "a preview collects nothing";

    // No frame passes between the lift and the checks, so a zero here comes from the lift itself
    // and not from a preview worked out anew.
    board.RemoveFromGrid(gear);
    EXPECT_EQ(gear.TotalTickPower, 0);
    EXPECT_EQ(other.TotalTickPower, 6) << "only the lifted gear forgets its rate";
}

TEST_F(SpawnerGearControllerTest, MergeLevelsUpAddsAPlateAndShowsTheGains) {
    SpawnerGearController& gear = Soldier(2);
    SpawnerGearController& dropped = Soldier(2, 5, 3);
    board.RemoveFromGrid(dropped);                      // lifted by the player
    GameData::Get().GetUnitData("soldier")->AddLevel(); // after set-up: the merge reads the level again
    std::vector<GearController*> sets;
    board.Data.onSet.Add([&](GearController& g) { sets.push_back(&g); });
    // Scale and plate count are taken before the merge, which halves the one and adds to the
    // other.
    Vec3 scale = gear.GetTransform().LocalScale();
    int plates = Plates(gear);

    gear.Merge(dropped);

    EXPECT_EQ(gear.Level, 3);
    // The target never leaves its cell, yet onSet is raised for it, so listeners on the board hear
    // of the new level.
    EXPECT_EQ(sets, (std::vector<GearController*>{&gear}));
    EXPECT_EQ(MatchSounds::PlayedCount("success"), 1);
    EXPECT_EQ(engine::Haptics::PulseCount(engine::HapticImpulse::Medium), 1);
    EXPECT_EQ(gear.GetTransform().LocalScale(), scale * 0.5f);
    EXPECT_EQ(Plates(gear), plates + 1);
    EXPECT_EQ(gear.Icon->GetTransform().LocalPosition().z, gear.GearStackYOffset * 4) << "on the new plate";

    // Soldier at unit level 1: damage 13 and health 120, times the gear level 2 before and 3 after.
    const auto& texts = Utils::FloatingTextRequests();
    // The list is held by reference, so the health text requested later appears in it too.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "+13 damage");
    EXPECT_EQ(texts[0].contextId, "floating_text_damage");
    EXPECT_EQ(texts[0].worldPosition, gear.GetTransform().Position());
    // Seven frames are 0.4375 s, short of the half second; two more make 0.5625 s, past it and
    // also past the 0.3 s of growth.
    engine.Step(7);
    EXPECT_EQ(texts.size(), 1u) << "the health text waits half a second";
    engine.Step(2);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "+120 health");
    EXPECT_EQ(texts[1].contextId, "floating_text_hp");
    EXPECT_LT(texts[1].worldPosition.y, texts[0].worldPosition.y - 1) << "not rising over the first";
    EXPECT_EQ(gear.GetTransform().LocalScale(), scale) << "back to size after 0.3 s";
}

TEST_F(SpawnerGearControllerTest, MergedGearIsGoneAfterTheFrame) {
    SpawnerGearController& gear = Soldier(0);
    SpawnerGearController& dropped = Soldier(0, 5, 3);
    board.RemoveFromGrid(dropped); // lifted by the player
    engine::Ref<GearController> droppedRef(&dropped);
    gear.Merge(dropped);
    engine.Step();
    EXPECT_FALSE(droppedRef);
    EXPECT_EQ(gear.Level, 1);
    // Stops the test before an empty list is indexed. The unit is at level 0 here, so its damage
    // is the base 10 and the gain is 10 * 1 - 10 * 0.
    ASSERT_FALSE(Utils::FloatingTextRequests().empty());
    EXPECT_EQ(Utils::FloatingTextRequests()[0].text, "+10 damage")
        << "level 0 to 1 multiplies by 0, then by 1";
}

TEST_F(SpawnerGearControllerTest, HealthGainShowsAtOnceWhenDamageDoesNotChange) {
    UnitData* archer = GameData::Get().UnitData.Find("archer");
    // With no damage at either gear level there is no first text to wait for. The health gain is
    // 60 * 1 - 60 * 0 = 60, and it is there without a frame passing.
    archer->BaseDamage = 0;
    archer->DamagePerLevel = 0;
    auto& gear = Put<SpawnerGearController>(board, "spawner_gear_archer", 0, 0);
    gear.Merge(Put<SpawnerGearController>(board, "spawner_gear_archer", 5, 3));
    const auto& texts = Utils::FloatingTextRequests();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "+60 health");
    EXPECT_EQ(texts[0].contextId, "floating_text_hp");
}

TEST_F(SpawnerGearControllerTest, SetUpOnABoardAttachesItsInformationPanel) {
    // Made straight from the template, not through the board's Spawn, so that Setup can be called
    // separately below.
    engine::GameObject* offered = engine.templates.Instantiate("spawner_gear_soldier");
    auto* attacher = offered->GetComponent<ContextUIAttacher>();
    // Gives the new object a frame of its own, which shows that the panel comes from Setup and not
    // from the gear merely existing.
    engine.Step();
    EXPECT_FALSE(attacher->IsContextUIAttached()) << "a gear on offer shows no panel";
    offered->GetComponent<SpawnerGearController>()->Setup(board);
    EXPECT_TRUE(attacher->IsContextUIAttached());
    EXPECT_EQ(attacher->ContextUIId, "gear_info");
}

} // namespace
} // namespace tf::testing
