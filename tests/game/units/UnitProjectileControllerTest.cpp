/*
 * Checks the flight and landing of projectiles: the arc, the point they aim for, area damage and
 * what cancels a hit. Two templates are registered, one for a single target and one with an area
 * of 2, both with a flight of one second, or about 50 steps. Units are held by the overlay query,
 * which does not stop shots, so damage in these tests comes from the shots fired by hand. A
 * projectile is destroyed on landing, so references to one are good only while it flies.
 */
#include "game/units/UnitProjectileController.h"

#include "game/combat/CombatTestScene.h"
#include "game/combat/OpenPanel.h"
#include "game/match/MatchPauseLink.h"

#include <limits>

namespace tf::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

class UnitProjectileControllerTest : public CombatTestScene {
protected:
    static constexpr const char* kShot = "test_shot";
    static constexpr const char* kBurst = "test_burst";

    UnitProjectileControllerTest() {
        BuildScene();
        Shots(kShot, 0);
        Shots(kBurst, 2);
        StartCombat();
        // Nobody walks or strikes by themselves here: the test shoots.
        MatchPauseLink::SetOverlayQuery([](bool) { return true; });
    }

    // The factory runs at a later Instantiate, so it captures the id pointer and the area by
    // value. The ids are string constants, which keeps the pointer valid.
    void Shots(const char* id, float aoe) {
        engine.templates.Register(id, [id, aoe] {
            GameObject* shot = GameObject::Create(id);
            auto* projectile = shot->AddComponent<UnitProjectileController>();
            projectile->MovementTime = 1;
            projectile->AoE = aoe;
            return shot;
        });
    }
    // The projectile is placed at its start by the template call and then given its target. Use
    // the returned reference only during the flight; to look at the shot after landing, take a Ref
    // to its object first.
    UnitProjectileController& Fire(const char* id, Vec3 from, HPController& target, int damage,
                                   GameObject& source) {
        auto* shot = engine.templates.Instantiate(id, from)->GetComponent<UnitProjectileController>();
        shot->Shoot(target, damage, source);
        return *shot;
    }
    // The position is set before the hit points are added, all within one batch.
    HPController& Dummy(Vec3 at, int hp = 100) {
        engine::World::Batch batch(engine.world);
        auto* object = GameObject::Create("dummy");
        object->GetTransform().SetPosition(at);
        auto* hpController = object->AddComponent<HPController>();
        hpController->HP = hp;
        return *hpController;
    }
    // Damage taken so far, measured against the target's own maximum, so walls, units and dummies
    // can share one check.
    static int Lost(HPController& hp) { return hp.GetCurrentMaxHP() - hp.GetCurrentHP(); }
};

// With the target 10 away on the same height, half the flight is x = 5, and the height of 5 there
// is purely the arc. Step 49 is still in flight and step 51 has landed.
TEST_F(UnitProjectileControllerTest, ArcsFiveUnitsHighAtMidFlightAndLandsOnTheTarget) {
    HPController& target = Dummy({10, 0, 0});
    GameObject& source = *GameObject::Create("shooter");
    auto& shot = Fire(kShot, {0, 0, 0}, target, 7, source);
    engine::Ref<GameObject> object = &shot.GetGameObject();

    engine.Step(25); // t = 0.5, where the eased progress is 0.5 too
    Vec3 apex = object->GetTransform().Position();
    EXPECT_NEAR(apex.x, 5, 1e-3);
    EXPECT_NEAR(apex.y, 5, 1e-3);
    EXPECT_EQ(Lost(target), 0);

    engine.Step(24);
    EXPECT_TRUE(shot.IsMoving());
    EXPECT_EQ(Lost(target), 0);
    // A second of 0.02 s frames sums to a hair below 1 in floats: it lands on the frame after.
    engine.Step(2);
    EXPECT_EQ(Lost(target), 7);
    EXPECT_FALSE(object);
}

// Both targets are moved up by 6 during the flight, but one is killed first. The shot at the
// living one ends at y = 6, the other keeps to y = 0.
TEST_F(UnitProjectileControllerTest, FollowsALivingTargetAndKeepsTheShotPointOfADeadOne) {
    GameObject& source = *GameObject::Create("shooter");
    HPController& moving = Dummy({10, 0, 0});
    auto& follow = Fire(kShot, {}, moving, 1, source);
    HPController& dying = Dummy({-10, 0, 0});
    auto& keep = Fire(kShot, {}, dying, 1, source);
    engine.Step(10);
    moving.GetTransform().SetPosition({10, 6, 0});
    dying.Hit(1000, nullptr);
    dying.GetTransform().SetPosition({-10, 6, 0});
    // With the first 10 this makes 50 steps. The shots are at the end of their path but land a
    // frame later, so both references can still be read here.
    engine.Step(40); // the end of the flight
    EXPECT_NEAR(follow.GetTransform().Position().y, 6, 1e-3);
    EXPECT_NEAR(keep.GetTransform().Position().y, 0, 1e-3);
    engine.Step(2);
    EXPECT_EQ(Lost(moving), 1);
}

TEST_F(UnitProjectileControllerTest, AreaLandingHitsTheEnemiesAroundAndAWallTarget) {
    UnitBaseAI* shooter = Spawn("archer", User::Player);
    UnitBaseAI* hit1 = Spawn("soldier", User::Opponent);
    UnitBaseAI* hit2 = Spawn("soldier", User::Opponent);
    UnitBaseAI* spared = Spawn("soldier", User::Opponent);
    UnitBaseAI* friendly = Spawn("soldier", User::Player);
    // The shot lands on the wall at (0, 20); its area reaches 2 around that point.
    Teleport(*shooter, {0, 10});
    Teleport(*hit1, {0, 18.5f});
    Teleport(*hit2, {1, 18.5f});
    Teleport(*spared, {2.2f, 18.5f});
    Teleport(*friendly, {-1.2f, 18.5f});
    Fire(kBurst, {0, 10, 0}, WallHP(User::Opponent), 9, shooter->GetGameObject());
    engine.Step(52);
    EXPECT_EQ(Lost(*hit1->HPController()), 9);
    EXPECT_EQ(Lost(*hit2->HPController()), 9);
    EXPECT_EQ(Lost(*spared->HPController()), 0);
    EXPECT_EQ(Lost(*friendly->HPController()), 0);
    // The wall is the direct target and loses the damage once, not again through the area.
    EXPECT_EQ(Lost(WallHP(User::Opponent)), 9);
}

TEST_F(UnitProjectileControllerTest, AreaShotOfAVanishedShooterOnlyHitsItsTarget) {
    UnitBaseAI* shooter = Spawn("archer", User::Player);
    UnitBaseAI* target = Spawn("soldier", User::Opponent);
    UnitBaseAI* beside = Spawn("soldier", User::Opponent);
    Teleport(*target, {0, 5});
    Teleport(*beside, {1, 5});
    Fire(kBurst, {0, -5, 0}, *target->HPController(), 9, shooter->GetGameObject());
    // Destroyed while the shot is in the air. The neighbour is 1 away from the target and within
    // the area of 2, yet without its shooter the shot harms the target alone.
    engine::Destroy(&shooter->GetGameObject());
    engine.Step(52);
    EXPECT_EQ(Lost(*target->HPController()), 9);
    EXPECT_EQ(Lost(*beside->HPController()), 0);
}

TEST_F(UnitProjectileControllerTest, LandingWithAPanelOpenDealsNoDamage) {
    HPController& target = Dummy({10, 0, 0});
    Fire(kShot, {}, target, 7, *GameObject::Create("shooter"));
    // 40 steps fly freely, then the panel opens and 11 more carry the shot past its landing. An
    // open panel cancels the damage, unlike the overlay query, under which the other tests land
    // their hits.
    engine.Step(40);
    OpenPanel panel;
    panel.SetOpen(true);
    engine.Step(11);
    EXPECT_EQ(Lost(target), 0);
}

// Both kinds of shot are in the air when the wall falls. Refs are kept because they turn false
// when the objects go.
TEST_F(UnitProjectileControllerTest, CombatEndRemovesEveryProjectileInFlightWithoutDamage) {
    HPController& target = Dummy({10, 0, 0});
    GameObject& source = *GameObject::Create("shooter");
    std::vector<engine::Ref<GameObject>> shots;
    for (int i = 0; i < 5; ++i)
        shots.emplace_back(
            &Fire(i % 2 ? kBurst : kShot, {0, static_cast<float>(i), 0}, target, 7, source).GetGameObject());
    engine.Step(20);
    WallHP(User::Opponent).Hit(std::numeric_limits<int>::max(), nullptr);
    // 60 steps in total, more than a full flight, so a shot that had survived would have landed
    // and shown as damage.
    engine.Step(40);
    for (auto& shot : shots)
        EXPECT_FALSE(shot);
    EXPECT_EQ(Lost(target), 0);
}

TEST_F(UnitProjectileControllerTest, RangedUnitShootsItsTargetFromAfar) {
    // Drops the hold set by the fixture, since here the unit has to act by itself.
    MatchPauseLink::SetOverlayQuery({});
    UnitBaseAI* archer = Place("archer", User::Player, {0, kWallY - 8});
    engine.Step(2);
    EXPECT_EQ(archer->CurrentState(), UnitBaseAI::State::Attack);
    auto* shot = engine.world.FindObjectOfType<UnitProjectileController>();
    ASSERT_NE(shot, nullptr) << "the first shot goes at once";
    // The shot exists but the wall is unhurt: a ranged unit's damage comes with the landing, not
    // with the strike.
    EXPECT_EQ(Lost(WallHP(User::Opponent)), 0);
    engine.Step(40); // the arrow's flight
    EXPECT_EQ(Lost(WallHP(User::Opponent)), archer->GetFinalDamage());
}

} // namespace
} // namespace tf::testing
