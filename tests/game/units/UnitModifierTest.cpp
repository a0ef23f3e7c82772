/*
 * Checks the modifiers that change a unit's damage, strike delay or hit points, both as bare
 * objects and attached to units in a running combat. Damage and delay are passed through a
 * modifier and come back changed or untouched, depending on the target or on the unit that carries
 * it. The two area kinds work on a timer instead, so their tests lay units out under a hold,
 * release them and step past the pulse. Results of damage sums are cut to whole numbers, which
 * several expected values rely on.
 */
#include "game/units/UnitModifier.h"

#include "game/combat/CombatTestScene.h"
#include "game/match/MatchPauseLink.h"
#include "game/match/MatchSounds.h"
#include "game/units/AoEDamageModifier.h"
#include "game/units/AoEHealingModifier.h"
#include "game/units/BerzerkModifier.h"
#include "game/units/BonusPercMaxHP.h"
#include "game/units/DamageModifier.h"
#include "game/units/RangeDamageEffectiveModifier.h"

#include <memory>
#include <typeinfo>

namespace tf::testing {
namespace {

using engine::Vec2;

class UnitModifierTest : public CombatTestScene {
protected:
    // The two area units exist only as records added here, and they must be in before the scene is
    // built.
    UnitModifierTest() {
        AddUnit(Record("warchief", 10, 100, 1.5f, 1, 0.25f, 150, "AoEDamageModifier"));
        AddUnit(Record("healer", 4, 100, 1.5f, 1, 0.25f, 150, "AoEHealingModifier"));
        BuildScene();
        StartCombat();
    }

    // A bare object with hit points, like a wall.
    HPController& Target(int hp) {
        engine::World::Batch batch(engine.world);
        auto* hpController = engine::GameObject::Create("target")->AddComponent<HPController>();
        hpController->HP = hp;
        return *hpController;
    }
    // Units and their timers stand still while an overlay is shown.
    static void Hold(bool held) {
        MatchPauseLink::SetOverlayQuery([held](bool) { return held; });
    }
    // Counts by dynamic_cast, so a class derived from T would count as well. Stacked modifiers of
    // one kind are counted one by one.
    template <class T>
    static int Count(const UnitBaseAI& unit) {
        int n = 0;
        for (auto& modifier : unit.UnitModifiers())
            n += dynamic_cast<T*>(modifier.get()) != nullptr;
        return n;
    }
};

TEST_F(UnitModifierTest, NamesInTheSheetMakeTheirKind) {
    struct Case {
        const char* name;
        const std::type_info* kind;
    };
    const Case cases[] = {
        {"BerzerkModifier", &typeid(BerzerkModifier)},
        {"RangeDamageEffectiveModifier", &typeid(RangeDamageEffectiveModifier)},
        {"BonusPercMaxHP", &typeid(BonusPercMaxHP)},
        {"DamageModifier", &typeid(DamageModifier)},
        {"AoEHealingModifier", &typeid(AoEHealingModifier)},
        {"AoEDamageModifier", &typeid(AoEDamageModifier)},
        {"berzerkmodifier", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto modifier = UnitModifier::Create(c.name);
        if (!c.kind) {
            EXPECT_EQ(modifier, nullptr);
            continue;
        }
        ASSERT_NE(modifier, nullptr);
        // Compares the exact type of the object made, where a dynamic_cast would also accept a
        // derived kind.
        EXPECT_EQ(typeid(*modifier), *c.kind);
    }
}

// The limit itself does not count: with 50 of 100 left nothing changes. At 49 damage goes from 10
// to 15 and the delay from 1.2 to 0.4.
TEST_F(UnitModifierTest, BerzerkRagesBelowHalfItsHitPoints) {
    struct Case {
        int left; // of 100
        int damage;
        float delay;
    };
    for (Case c : {Case{50, 10, 1.2f}, Case{49, 15, 0.4f}}) {
        SCOPED_TRACE(c.left);
        UnitBaseAI* unit = Spawn("soldier", User::Player);
        auto berzerk = std::make_shared<BerzerkModifier>();
        // The modifier reads the hit points of the unit it is attached to, so it has to be added
        // before its effect can be seen.
        unit->AddMofidier(berzerk);
        unit->HPController()->Hit(100 - c.left, nullptr);
        EXPECT_EQ(berzerk->ModifyDamage(10, nullptr), c.damage);
        EXPECT_FLOAT_EQ(berzerk->ModifyDamageDelay(1.2f, nullptr), c.delay);
    }
    EXPECT_EQ(BerzerkModifier().ModifyDamage(10, nullptr), 10) << "without a unit it does nothing";
}

TEST_F(UnitModifierTest, BonusPercMaxHPAddsATenthOfTheTargetsMaximum) {
    BonusPercMaxHP bonus;
    HPController& target = Target(155);
    // A tenth of 155 is 15.5, which makes 25.5 with the base damage and is cut to 25. Without a
    // target there is no maximum to take a share of, so damage stays at 10.
    EXPECT_EQ(bonus.ModifyDamage(10, &target), 25);
    EXPECT_EQ(bonus.ModifyDamage(10, nullptr), 10);
    EXPECT_FLOAT_EQ(bonus.ModifyDamageDelay(1.2f, &target), 1.2f);
}

// A wall has hit points but is no ranged unit, and a null target must be accepted; both leave the
// damage as it was.
TEST_F(UnitModifierTest, RangeDamageEffectiveTriplesDamageOnlyAgainstRangedUnits) {
    RangeDamageEffectiveModifier effective;
    UnitBaseAI* archer = Spawn("archer", User::Opponent);
    UnitBaseAI* soldier = Spawn("soldier", User::Opponent);
    EXPECT_EQ(effective.ModifyDamage(10, archer->HPController()), 30);
    EXPECT_EQ(effective.ModifyDamage(10, soldier->HPController()), 10);
    EXPECT_EQ(effective.ModifyDamage(10, &WallHP(User::Opponent)), 10);
    EXPECT_EQ(effective.ModifyDamage(10, nullptr), 10);
}

TEST_F(UnitModifierTest, DamageModifiersApplyInTurnEachTruncated) {
    UnitBaseAI* unit = Spawn("soldier", User::Player);
    auto first = std::make_shared<DamageModifier>(1.2f);
    unit->AddMofidier(first);
    // 10 * 1.2 is 12. The second modifier works on that result: 12 * 1.2 is 14.4, cut to 14.
    EXPECT_EQ(unit->GetFinalDamage(), 12);
    unit->AddMofidier(std::make_shared<DamageModifier>(1.2f));
    EXPECT_EQ(unit->GetFinalDamage(), 14);
    unit->AddMofidier(first);
    EXPECT_EQ(unit->GetFinalDamage(), 14) << "the same modifier object counts once";
    EXPECT_EQ(first->UnitBaseAI(), unit);
}

// The buff pulses every 2 s, or 100 steps. It reaches the ally 3 away but neither the unit 6 away
// nor the chief itself, and a later pulse adds another modifier on top of the earlier one.
TEST_F(UnitModifierTest, AreaBuffStacksOnNearbyAlliesAtEveryPulse) {
    Hold(true);
    UnitBaseAI* chief = Spawn("warchief", User::Player);
    UnitBaseAI* ally = Spawn("soldier", User::Player);
    UnitBaseAI* distant = Spawn("soldier", User::Player);
    // Side by side in their lanes, they march at the same pace.
    Teleport(*chief, {0, -15});
    Teleport(*ally, {3, -15});
    Teleport(*distant, {-6, -15});
    // Clears earlier sounds, so the count at the end is that of the pulses alone.
    MatchSounds::ClearPlayed();
    Hold(false);

    // 95 steps are 1.9 s, just short of the first pulse; 15 more make 2.2 s.
    engine.Step(95);
    EXPECT_EQ(Count<DamageModifier>(*ally), 0);
    engine.Step(15); // past 2 s
    EXPECT_EQ(Count<DamageModifier>(*ally), 1);
    EXPECT_EQ(ally->GetFinalDamage(), 12);

    Hold(true);
    engine.Step(300);
    Hold(false);
    EXPECT_EQ(Count<DamageModifier>(*ally), 1) << "the timer stood still";

    // Held time does not count, so the timer has run 210 steps, or 4.2 s, by the end of this and
    // has passed the second pulse at 4 s.
    engine.Step(100);
    EXPECT_EQ(Count<DamageModifier>(*ally), 2);
    EXPECT_EQ(ally->GetFinalDamage(), 14);
    EXPECT_EQ(Count<DamageModifier>(*distant), 0);
    EXPECT_EQ(Count<DamageModifier>(*chief), 0);
    EXPECT_EQ(MatchSounds::PlayedCount("Buff"), 2);
}

TEST_F(UnitModifierTest, AreaHealMendsItsSideAroundItselfIncluded) {
    Hold(true);
    UnitBaseAI* healer = Spawn("healer", User::Player);
    UnitBaseAI* wounded = Spawn("soldier", User::Player);
    UnitBaseAI* distant = Spawn("soldier", User::Player);
    Teleport(*healer, {0, -15});
    Teleport(*wounded, {4, -15});
    Teleport(*distant, {-8, -15});
    // All three are wounded under the hold, before the heal timer runs. The soldier nearby gets 40
    // back so that the next heal would overshoot its maximum.
    for (UnitBaseAI* unit : {healer, wounded, distant})
        unit->HPController()->Hit(50, nullptr);
    wounded->HPController()->Heal(40); // 90 of 100
    Hold(false);

    engine.Step(240); // 4.8 s
    EXPECT_EQ(healer->HPController()->GetCurrentHP(), 50);
    // Now at 260 steps, or 5.2 s, past the pulse at 5 s. It restores 20: the healer goes from 50
    // to 70, the soldier from 90 to 100 where the maximum stops it, and the unit 8 away gets
    // nothing.
    engine.Step(20);
    EXPECT_EQ(healer->HPController()->GetCurrentHP(), 70);
    EXPECT_EQ(wounded->HPController()->GetCurrentHP(), 100) << "up to its maximum";
    EXPECT_EQ(distant->HPController()->GetCurrentHP(), 50);
    EXPECT_EQ(MatchSounds::PlayedCount("Heal"), 1);
}

} // namespace
} // namespace tf::testing
