#include "game/combat/HPBarContextUI.h"

#include "CombatTestScene.h"
#include "framework/contextui/ContextUIAttacher.h"

#include <cmath>
#include <limits>

namespace tf::testing {
namespace {

class HPBarContextUITest : public CombatTestScene {
protected:
    HPBarContextUITest() {
        BuildScene();
        StartCombat(); // the walls' bars are asked for in combat
        bar = opponentWall->GetComponentInChildren<HPBarContextUI>();
    }

    static float Distance(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
    }
    float Share(const engine::Ref<engine::SpriteRenderer>& fill) {
        return fill->GetTransform().LocalScale().x;
    }

    HPBarContextUI* bar = nullptr;
};

TEST_F(HPBarContextUITest, FillShowsTheShareAndFlashesOnEveryLoss) {
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->HPController(), &WallHP(User::Opponent));
    engine.Step(1);
    engine::Color start = bar->Fill->color;
    EXPECT_FLOAT_EQ(Share(bar->Fill), 1);

    WallHP(User::Opponent).Hit(WallTemplates::kWallHP / 4, nullptr);
    engine.Step(1);
    EXPECT_FLOAT_EQ(Share(bar->Fill), 0.75f);
    EXPECT_GT(Distance(bar->Fill->color, start), 0.3f) << "the hit colour";
    float trailing = Share(bar->FillBack);
    EXPECT_GT(trailing, 0.75f) << "the loss shows a while on the trailing bar";
    engine.Step(200);
    EXPECT_LT(Distance(bar->Fill->color, start), 1e-3f) << "and eases back";
    EXPECT_LT(Share(bar->FillBack), trailing);
    EXPECT_NEAR(Share(bar->FillBack), 0.76f, 0.02f);
}

TEST_F(HPBarContextUITest, ShownOnlyWhileAttachedAndAlive) {
    engine.Step(1);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_TRUE(bar->Fill->IsEnabled());

    opponentWall->GetComponent<ContextUIAttacher>()->DeattachContextUI();
    engine.Step(1);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_FALSE(bar->Fill->IsEnabled());

    opponentWall->GetComponent<ContextUIAttacher>()->AttachContextUI();
    // The first fall decides the combat and the round start raises the wall again; the second, out of
    // combat, leaves it down.
    WallHP(User::Opponent).Hit(std::numeric_limits<int>::max(), nullptr);
    WallHP(User::Opponent).Hit(std::numeric_limits<int>::max(), nullptr);
    ASSERT_TRUE(WallHP(User::Opponent).IsDead());
    engine.Step(1);
    EXPECT_FALSE(bar->IsShown()) << "a fallen wall shows no bar";
}

TEST_F(HPBarContextUITest, ShownWhenNotFullHidesAFullBar) {
    bar->ShownWhenNotFull = true;
    engine.Step(1);
    EXPECT_FALSE(bar->IsShown());
    WallHP(User::Opponent).Hit(1, nullptr);
    engine.Step(1);
    EXPECT_TRUE(bar->IsShown());
}

} // namespace
} // namespace tf::testing
