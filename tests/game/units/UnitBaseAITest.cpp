/*
 * Checks how units choose targets, walk, strike, pause and die, by running real units in a small
 * combat scene in steps of 0.02 s. The fixture adds two unit records with modifier names, builds
 * the scene and starts the combat; tests then spawn units, move them into place and step the
 * engine. Many tests hold the units through the pause query during the layout, because a unit left
 * free would pick a target or walk off before the others are in position.
 */
#include "game/units/UnitBaseAI.h"

#include "game/combat/CombatTestScene.h"
#include "game/combat/OpenPanel.h"
#include "game/match/MatchPauseLink.h"
#include "game/units/BerzerkModifier.h"
#include "game/units/UnitModifier.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <typeinfo>

namespace tf::testing {
namespace {

using engine::Vec2;
using engine::Vec3;
using State = UnitBaseAI::State;

class UnitBaseAITest : public CombatTestScene {
protected:
    // The records go in before the scene is built and the combat started. "oddity" names a
    // modifier that does not exist, to show what a bad sheet entry does.
    UnitBaseAITest() {
        AddUnit(Record("berserker", 10, 100, 1.5f, 1.2f, 0.25f, 150, "BerzerkModifier"));
        AddUnit(Record("oddity", 10, 100, 1.5f, 1.2f, 0.25f, 150, "NoSuchModifier"));
        BuildScene();
        StartCombat();
    }

    // Units stand still while an overlay is shown, so a test can lay them out before they act.
    void Hold(bool held) {
        // The flag is captured by value, so the query keeps its answer until the next call
        // replaces it.
        MatchPauseLink::SetOverlayQuery([held](bool) { return held; });
    }
    static Vec2 At(UnitBaseAI& unit) { return unit.GetTransform().Position().XY(); }
};

// The delay is used up in whole steps. For 0.25 s, 12 steps make 0.24 and 13 make 0.26, so strikes
// are 13 steps apart. Raging divides the delay by three to about 0.083 s: 4 steps make 0.08 and 5
// make 0.10, so the gap is 5.
TEST_F(UnitBaseAITest, MeleeUnitStrikesOnReachingItsTargetThenEveryDamageDelay) {
    struct Case {
        const char* name;
        bool raging;     // a berserker below half its hit points
        int expectedGap; // steps of 0.02 s between strikes: the first total above the delay
    };
    for (Case c : {Case{"plain", false, 13}, Case{"raging", true, 5}}) {
        SCOPED_TRACE(c.name);
        UnitBaseAI* unit = Spawn("soldier", User::Player);
        ASSERT_NE(unit, nullptr);
        if (c.raging) {
            unit->AddMofidier(std::make_shared<BerzerkModifier>());
            // 60 of 100 hit points gone leaves 40, below the half at which the rage starts.
            unit->HPController()->Hit(60, nullptr);
        }
        ASSERT_FLOAT_EQ(unit->GetFinalDamageDelay(), c.raging ? 0.25f / 3 : 0.25f);

        std::vector<uint64_t> strikes;
        std::vector<int> damages;
        // Declared after the two vectors it writes to, so it disconnects before they go out of
        // scope at the end of the case.
        engine::ScopedConnection listen =
            WallHP(User::Opponent).onBeingHit.Add([&](HPController&, int damage, engine::GameObject*) {
                strikes.push_back(engine.time.frameCount);
                damages.push_back(damage);
            });
        Teleport(*unit, {0, kWallY - 1.2f}); // within reach of the wall
        uint64_t reached = engine.time.frameCount;
        engine.Step(60);
        // With a first strike by step 8 and a gap of 13, strikes fall at 8, 21, 34 and 47, so 60
        // steps hold at least four even in the slower case.
        ASSERT_GE(strikes.size(), 4u);
        // One step to see the wall in reach, one to strike, then the lunge of 0.1 s.
        EXPECT_LE(strikes[0] - reached, 2u + 5u + 1u) << "the first strike comes at once";
        for (size_t i = 1; i < strikes.size(); ++i)
            EXPECT_EQ(strikes[i] - strikes[i - 1], static_cast<uint64_t>(c.expectedGap)) << "strike " << i;
        // Rage raises damage by half: 10 becomes 15.
        int expectedDamage = c.raging ? 15 : 10;
        EXPECT_TRUE(std::all_of(damages.begin(), damages.end(), [&](int d) { return d == expectedDamage; }));
        // The unit must be gone before the next case, or its strikes on the same wall would be
        // counted along with those of the new unit.
        engine::Destroy(&unit->GetGameObject());
        engine.Step(1);
    }
}

// The target search is called directly on held units, so positions are exactly those in the table.
// Swapping the sides of two equally distant enemies still gives the one spawned first. In the last
// case the enemies are 3 and 4 away but the wall is 2 away, so no unit is chosen.
TEST_F(UnitBaseAITest, EqualDistancesGoToTheEarlierEnemyAndFartherThanTheWallToNone) {
    Hold(true);
    UnitBaseAI* seeker = Spawn("soldier", User::Player);
    UnitBaseAI* first = Spawn("soldier", User::Opponent);
    UnitBaseAI* second = Spawn("soldier", User::Opponent);
    struct Case {
        Vec2 seekerAt, firstAt, secondAt;
        UnitBaseAI* expected;
    };
    const Case cases[] = {
        {{0, -5}, {-2, -5}, {2, -5}, first},  {{0, -5}, {2, -5}, {-2, -5}, first},
        {{0, -5}, {0, -4}, {0, -6}, first},   {{0, -5}, {3, -5}, {1, -5}, second},
        {{0, 18}, {0, 15}, {4, 18}, nullptr}, // the wall point is 2 away
    };
    for (const Case& c : cases) {
        Teleport(*seeker, c.seekerAt);
        Teleport(*first, c.firstAt);
        Teleport(*second, c.secondAt);
        EXPECT_EQ(seeker->GetOpponentUnitTargetInRange(), c.expected)
            << "seeker at " << c.seekerAt.x << "," << c.seekerAt.y;
    }
}

// Attackers stand at x = -3 to 3, two units below the popular enemy. The seventh, at x = 3, is
// about 3.6 from it and 5.4 from the other, so distance alone would choose the popular one; the
// limit of six sends it away.
TEST_F(UnitBaseAITest, AtMostSixAttackersPickTheSameEnemy) {
    Hold(true);
    UnitBaseAI* popular = Place("soldier", User::Opponent, {0, 5});
    UnitBaseAI* other = Place("soldier", User::Opponent, {8, 5});
    std::vector<UnitBaseAI*> attackers;
    for (int i = 0; i < 7; ++i)
        attackers.push_back(Spawn("soldier", User::Player));
    for (int i = 0; i < 7; ++i)
        Teleport(*attackers[static_cast<size_t>(i)], {static_cast<float>(i - 3), 3});
    Teleport(*popular, {0, 5});
    Teleport(*other, {8, 5});
    Hold(false);
    // A single step is enough for the seven to pick. The expected result depends on them choosing
    // in spawn order.
    engine.Step(1);

    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(attackers[i]->TargetHPController(), popular->HPController()) << "attacker " << i;
    EXPECT_EQ(attackers[6]->TargetHPController(), other->HPController()) << "the seventh looks elsewhere";
    EXPECT_EQ(popular->Targets, 6);
    EXPECT_EQ(other->Targets, 1);

    // The count must drop when an attacker is destroyed, or the enemy would stay full with fewer
    // than six on it.
    engine::Destroy(&attackers[0]->GetGameObject());
    engine.Step(1);
    EXPECT_EQ(popular->Targets, 5) << "a destroyed attacker lets go";
}

TEST_F(UnitBaseAITest, UnitWalksItsLaneToTheWallByVelocity) {
    UnitBaseAI* unit = Place("soldier", User::Player, {4, -10});
    engine.Step(1);
    Vec2 before = At(*unit);
    // 50 steps of 0.02 s make one second, so the expected 3 units are the speed itself. The step
    // before the first reading keeps the start of the walk out of the measurement.
    engine.Step(50);
    Vec2 after = At(*unit);
    // 150 * 0.02 units a second, straight ahead.
    EXPECT_NEAR(after.y - before.y, 3, 0.05f);
    EXPECT_NEAR(after.x, 4, 1e-3);
    EXPECT_EQ(unit->TargetHPController(), &WallHP(User::Opponent));
}

// The overlay query and an open panel are separate ways to pause, so both go through the same
// checks. The walker shows movement and the striker, already within reach of the wall, shows
// attacks.
TEST_F(UnitBaseAITest, OverlaysAndPanelsHoldUnitsStill) {
    UnitBaseAI* walker = Place("soldier", User::Player, {0, -10});
    UnitBaseAI* striker = Place("soldier", User::Player, {6, kWallY - 1.2f});
    engine.Step(20);
    int hits = 0;
    engine::ScopedConnection listen =
        WallHP(User::Opponent).onBeingHit.Add([&](HPController&, int, engine::GameObject*) { hits++; });
    OpenPanel panel;
    bool overlay = false;
    MatchPauseLink::SetOverlayQuery([&](bool) { return overlay; });
    const std::function<void(bool)> pauses[] = {
        [&](bool on) { overlay = on; },
        [&](bool on) { panel.SetOpen(on); },
    };
    for (const auto& pause : pauses) {
        pause(true);
        engine.Step(10); // a lunge under way lands
        // Reset after the settling steps, so a strike that had begun before the pause is not held
        // against it.
        hits = 0;
        Vec2 at = At(*walker);
        engine.Step(40);
        EXPECT_LT((At(*walker) - at).Length(), 1e-3f);
        EXPECT_EQ(hits, 0);
        pause(false);
        // 0.8 s at 3 units a second covers about 2.4 units and leaves room for several strikes,
        // well past the limits checked below.
        engine.Step(40);
        EXPECT_GT((At(*walker) - at).Length(), 1);
        EXPECT_GT(hits, 0);
    }
    EXPECT_EQ(striker->CurrentState(), State::Attack);
}

TEST_F(UnitBaseAITest, CombatEndFreezesUnitsForGood) {
    Match().ForceWin(User::Player); // the match ends with this combat, so nothing removes them
    UnitBaseAI* unit = Place("soldier", User::Player, {0, -10});
    UnitBaseAI* enemy = Place("soldier", User::Opponent, {0, -8});
    WallHP(User::Opponent).Hit(std::numeric_limits<int>::max(), nullptr);
    // Read after the wall falls and before any step, so even one frame of walking would show up.
    Vec2 at = At(*unit);
    engine.Step(60);
    EXPECT_LT((At(*unit) - at).Length(), 1e-3f);
    EXPECT_TRUE(unit->Body2D()->IsKinematic());
    EXPECT_FALSE(enemy->HPController()->IsDead());
}

// No win is forced here, so the combat's end leads into a next round. The Ref is needed because it
// turns false once the unit is destroyed, where the plain pointer would dangle.
TEST_F(UnitBaseAITest, NextRoundStartRemovesEveryUnit) {
    UnitBaseAI* unit = Place("soldier", User::Player, {0, -10});
    engine::Ref<UnitBaseAI> held = unit;
    WallHP(User::Opponent).Hit(std::numeric_limits<int>::max(), nullptr);
    engine.Step(1);
    EXPECT_FALSE(held);
}

// Width and height mirror each other around the resting scale: at 1.1 wide the sprite is 0.9 high,
// so the two ratios add up to 2.
TEST_F(UnitBaseAITest, WalkingSquashBouncesBetweenItsLimits) {
    UnitBaseAI* unit = Place("soldier", User::Player, {0, -15});
    Vec3 rest = unit->SpriteView->GetTransform().LocalScale();
    std::vector<float> widths;
    for (int i = 0; i < 40; ++i) {
        engine.Step(1);
        Vec3 scale = unit->SpriteView->GetTransform().LocalScale();
        widths.push_back(scale.x / rest.x);
        EXPECT_NEAR(scale.x / rest.x + scale.y / rest.y, 2, 1e-5f) << "wider by what it is shorter";
    }
    auto top = std::max_element(widths.begin(), widths.end());
    EXPECT_NEAR(*top, 1.1f, 1e-5f) << "the overshoot is not shown";
    EXPECT_GE(*std::min_element(widths.begin(), widths.end()), 0.9f - 1e-5f);
    EXPECT_LT(widths.back(), *top) << "and it turns back";
    // Searching from the widest frame onwards shows that the sprite swings past its resting width
    // to the narrow side, instead of merely easing back to it.
    EXPECT_LT(*std::min_element(top, widths.end()), 1.0f);
}

// Expected values are asked of the record with the same two numbers given to Spawn, so the test
// holds whatever the growth formula is. It also checks that a unit of either side aims at the wall
// of the other.
TEST_F(UnitBaseAITest, PowerSetsHitPointsAndDamageFromTheRecord) {
    UnitBaseAI* unit = Spawn("soldier", User::Player, 2, 1.5f);
    const UnitData& record = *unit->UnitData();
    EXPECT_EQ(unit->HPController()->GetCurrentHP(), record.GetHealth(2, 1.5f));
    EXPECT_EQ(unit->HPController()->GetCurrentMaxHP(), record.GetHealth(2, 1.5f));
    EXPECT_EQ(unit->GetFinalDamage(), record.GetDamage(2, 1.5f));
    EXPECT_EQ(unit->TargetCastleHP(), &WallHP(User::Opponent));
    EXPECT_EQ(Spawn("soldier", User::Opponent)->TargetCastleHP(), &WallHP(User::Player));
}

TEST_F(UnitBaseAITest, SheetNamesTheModifierOfEachUnit) {
    struct Case {
        const char* id;
        bool hasOne;
    };
    // An unknown modifier name still yields a working unit, just one without modifiers.
    for (Case c : {Case{"soldier", false}, Case{"berserker", true}, Case{"oddity", false}}) {
        SCOPED_TRACE(c.id);
        UnitBaseAI* unit = Spawn(c.id, User::Player);
        ASSERT_EQ(unit->UnitModifiers().size(), c.hasOne ? 1u : 0u);
        if (c.hasOne) {
            EXPECT_NE(dynamic_cast<BerzerkModifier*>(unit->UnitModifiers()[0].get()), nullptr);
        }
    }
}

TEST_F(UnitBaseAITest, DeathDropsTheModifiers) {
    UnitBaseAI* unit = Spawn("berserker", User::Player);
    Spawn("soldier", User::Opponent); // someone keeps the combat going
    unit->HPController()->Hit(1000, nullptr);
    // Checked with no step after the hit, so the modifiers have to go during the hit itself, and
    // the unit pointer is not used after a later removal.
    EXPECT_TRUE(unit->UnitModifiers().empty());
}

} // namespace
} // namespace tf::testing
