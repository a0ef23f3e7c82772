/*
 * Puts the opponent wall's bar through real hits and engine steps, then reads its fill, colour and
 * visibility. The fixture builds the whole chain once per test, from the registered config through
 * the controller and the scene to the bar that the wall's attacher holds. Each test then damages
 * the wall through WallHP and steps the engine before it looks at the bar.
 */
#include "game/combat/HPBarContextUI.h"

#include "CombatTestScene.h"
#include "engine/ui/Image.h"
#include "framework/contextui/ContextUIAttacher.h"
#include "framework/contextui/ContextUIConfig.h"
#include "framework/contextui/ContextUIController.h"
#include "framework/core/ScriptableInstance.h"
#include "framework/ui/UIBuilder.h"

#include <cmath>
#include <limits>

namespace tf::testing {
namespace {

// The walls' bars through the scene's context widgets, as the combat view asks for them.
class HPBarContextUITest : public CombatTestScene {
protected:
    HPBarContextUITest() {
        auto config = std::make_shared<ContextUIConfig>();
        config->map = {WallTemplates::HPBarEntry()};
        engine::GameObject::Create("registry")
            ->AddComponent<ScriptableInstance>(std::vector<std::shared_ptr<ConfigAsset>>{config});
        UIBuilder::RootCanvas();
        engine::GameObject::Create("ContextUIController")->AddComponent<ContextUIController>();
        BuildScene();
        StartCombat(); // the walls fade in with their bars
        attacher = opponentWall->GetComponent<ContextUIAttacher>();
        // The cast gives null both when nothing is attached and when another kind of widget is, so
        // each test asserts bar before using it.
        bar = dynamic_cast<HPBarContextUI*>(attacher->contextUI.Get());
    }

    // Adds up the absolute differences of the four channels. A change of 0.2 in red and 0.2 in
    // green counts as 0.4, enough for the 0.3 the hit colour has to exceed.
    static float Distance(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
    }

    ContextUIAttacher* attacher = nullptr;
    HPBarContextUI* bar = nullptr;
};

TEST_F(HPBarContextUITest, FillShowsTheShareAndFlashesOnEveryLoss) {
    ASSERT_NE(bar, nullptr);
    // Compares addresses: the bar must watch the very controller that the tests hit.
    ASSERT_EQ(bar->HPController(), &WallHP(User::Opponent));
    engine.Step(1);
    engine::Color start = bar->Fill->color;
    EXPECT_FLOAT_EQ(bar->Fill->fillAmount, 1);

    WallHP(User::Opponent).Hit(WallTemplates::kWallHP / 4, nullptr);
    engine.Step(1);
    EXPECT_FLOAT_EQ(bar->Fill->fillAmount, 0.75f);
    EXPECT_GT(Distance(bar->Fill->color, start), 0.3f) << "the hit colour";
    // Kept from one step after the hit, so that the later reading can be shown to have dropped.
    float trailing = bar->FillBack->fillAmount;
    EXPECT_GT(trailing, 0.75f) << "the loss shows a while on the trailing bar";
    engine.Step(200);
    EXPECT_LT(Distance(bar->Fill->color, start), 1e-3f) << "and eases back";
    EXPECT_LT(bar->FillBack->fillAmount, trailing);
    // Accepts 0.74 to 0.78: the trailing bar has to come close to the fill's 0.75 but need not
    // land on it.
    EXPECT_NEAR(bar->FillBack->fillAmount, 0.76f, 0.02f);
}

TEST_F(HPBarContextUITest, BarFollowsTheCombatViewAndHidesOnAFallenWall) {
    ASSERT_NE(bar, nullptr);
    engine.Step(1);
    EXPECT_TRUE(bar->IsVisible());

    // The first fall decides the combat and the round start raises the wall again, taking the bar
    // away with the combat view; a second fall, out of combat, leaves the wall down.
    WallHP(User::Opponent).Hit(std::numeric_limits<int>::max(), nullptr);
    // No step lies between the hit and this check, so the bar is detached within the hit itself.
    // From here on the test leaves the fixture's bar alone and fetches the new one from the
    // attacher.
    EXPECT_EQ(attacher->contextUI.Get(), nullptr);
    attacher->AttachContextUI();
    WallHP(User::Opponent).Hit(std::numeric_limits<int>::max(), nullptr);
    ASSERT_TRUE(WallHP(User::Opponent).IsDead());
    engine.Step(1);
    auto* again = dynamic_cast<HPBarContextUI*>(attacher->contextUI.Get());
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsVisible());
}

TEST_F(HPBarContextUITest, ShownWhenNotFullHidesAFullBar) {
    ASSERT_NE(bar, nullptr);
    // Set before the first step, because visibility is read only after the bar has had a frame to
    // apply it.
    bar->ShownWhenNotFull = true;
    engine.Step(1);
    EXPECT_FALSE(bar->IsVisible());
    // One point is the smallest loss, so the bar must appear for anything short of full.
    WallHP(User::Opponent).Hit(1, nullptr);
    engine.Step(1);
    EXPECT_TRUE(bar->IsVisible());
}

} // namespace
} // namespace tf::testing
