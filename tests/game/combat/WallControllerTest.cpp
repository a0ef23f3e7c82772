/*
 * Hits the walls of a built scene and checks what follows: the picture, the shake and pulse, the
 * end of a round in sudden death, and the fade. The fixture builds the scene without starting a
 * combat, so the tests that depend on rounds call StartCombat first. Damage goes in through
 * WallHP, and the results are read from the wall, its sprite, the scene and the match.
 */
#include "game/combat/WallController.h"

#include "CombatTestScene.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/contextui/ContextUIAttacher.h"
#include "framework/visuals/ColorOverlayFlasher.h"

#include <limits>

namespace tf::testing {
namespace {

class WallControllerTest : public CombatTestScene {
protected:
    WallControllerTest() { BuildScene(); }

    // The picture on the wall's view right now, to be compared with the wall's own Broken and
    // Fixed pictures.
    engine::PicturePtr Shown(WallController& wall) { return wall.SpriteView->sprite; }
};

TEST_F(WallControllerTest, BrokenBelowHalfItsHitPoints) {
    struct Case {
        int left; // of 1000
        bool broken;
    };
    // Exactly half, 500, still counts as whole; 490 is the first case below it.
    for (Case c : {Case{600, false}, Case{500, false}, Case{490, true}}) {
        SCOPED_TRACE(c.left);
        // Each case has to start from full hit points, or left would not be what remains. Without
        // the healing, the second case would take 500 from the 600 left by the first and end at
        // 100.
        WallHP(User::Opponent).HealFull();
        opponentWall->Rebuild();
        WallHP(User::Opponent).Hit(WallTemplates::kWallHP - c.left, nullptr);
        EXPECT_EQ(Shown(*opponentWall), c.broken ? opponentWall->Broken : opponentWall->Fixed);
    }
}

TEST_F(WallControllerTest, HitShakesAndFlashesTheWall) {
    WallHP(User::Player).Hit(10, nullptr);
    EXPECT_TRUE(playerWall->ObjectShake()->IsShaking());
    EXPECT_NE(playerWall->SpriteView->GetGameObject().GetComponent<ColorOverlayFlasher>(), nullptr);
}

TEST_F(WallControllerTest, ASiegePulsesTheWallWithoutEverWhiteningIt) {
    engine::GameObject& look = playerWall->SpriteView->GetGameObject();
    // Each extreme starts where the first frame can replace it: the maximum glow at 0, the minimum
    // at 1, and the size at the unscaled 1.
    float strongest = 0, faintest = 1, largest = 1;
    for (int frame = 0; frame < 100; ++frame) {
        WallHP(User::Player).Hit(1, nullptr); // a hit every frame, two seconds long
        engine.Step();
        auto material = playerWall->SpriteView->material;
        // The visible strength is the overlay's alpha times its amount, so 0.5 and 0.5 give 0.25.
        // A sprite without a material has no glow.
        float glow = material ? material->overlay.a * material->overlayAmount : 0;
        strongest = std::max(strongest, glow);
        faintest = std::min(faintest, glow);
        largest = std::max(largest, look.GetTransform().LocalScale().x);
    }
    EXPECT_LE(strongest, WallController::kPulseGlow + 1e-4f) << "never painted flat white";
    EXPECT_LT(faintest, 0.1f) << "the glow falls back between pulses";
    EXPECT_GT(largest, 1.02f) << "the wall swells with each pulse";
    EXPECT_LE(largest, 1 + WallController::kPulseScale + 1e-4f);
}

TEST_F(WallControllerTest, InSuddenDeathAWallWithoutDefendersFallsAtTheNextHit) {
    StartCombat();
    UnitBaseAI* defender = Place("soldier", User::Player, {-12, -10});
    Place("soldier", User::Opponent, {12, 15}); // keeps the combat going when the defender dies
    // Puts the timer below zero directly instead of stepping through the combat until it runs out.
    scene->SuddenDeathTimer = -1;

    WallHP(User::Player).Hit(10, nullptr);
    EXPECT_EQ(WallHP(User::Player).GetCurrentHP(), WallTemplates::kWallHP - 10)
        << "one defender still stands";
    EXPECT_TRUE(scene->CombatActive);

    defender->HPController()->Hit(1000, nullptr);
    // Ten points alone would leave the wall at 980 of 1000, so only the missing defender can make
    // this hit decide the round.
    WallHP(User::Player).Hit(10, nullptr);
    EXPECT_EQ(Match().GetWonRoundCount(User::Opponent), 1);
    EXPECT_EQ(Match().GetWonRoundCount(User::Player), 0);
    EXPECT_FALSE(scene->CombatActive);
}

// The counterpart of the test above: the player has no unit here either, but the timer is left
// alone, so the same hit costs ten points and the combat goes on.
TEST_F(WallControllerTest, OutsideSuddenDeathAWallWithoutDefendersOnlyTakesTheDamage) {
    StartCombat();
    WallHP(User::Player).Hit(10, nullptr);
    EXPECT_EQ(WallHP(User::Player).GetCurrentHP(), WallTemplates::kWallHP - 10);
    EXPECT_TRUE(scene->CombatActive);
}

TEST_F(WallControllerTest, FallenWallIsWholeAndIntactWhenTheNextCombatStarts) {
    StartCombat();
    // Leaves 100 of 1000, well under half, so the broken picture is up before the wall falls.
    WallHP(User::Opponent).Hit(WallTemplates::kWallHP - 100, nullptr);
    ASSERT_EQ(Shown(*opponentWall), opponentWall->Broken);
    WallHP(User::Opponent).Hit(std::numeric_limits<int>::max(), nullptr);
    ASSERT_EQ(Match().GetWonRoundCount(User::Player), 1);

    // The hit points are already full before the next StartCombat; the picture is checked only
    // after it.
    EXPECT_EQ(WallHP(User::Opponent).GetCurrentHP(), WallTemplates::kWallHP);
    StartCombat();
    EXPECT_EQ(Shown(*opponentWall), opponentWall->Fixed);
}

TEST_F(WallControllerTest, FadeMovesThePanelAtOnceAndThePictureAfterTheDelay) {
    auto* attacher = opponentWall->GetComponent<ContextUIAttacher>();
    auto& sprite = *opponentWall->SpriteView;
    // With no delay the bar is detached within the call, while the picture gets 16 steps to reach
    // zero alpha.
    opponentWall->Fade(true, 0);
    EXPECT_FALSE(attacher->IsContextUIAttached());
    engine.Step(16);
    EXPECT_FLOAT_EQ(sprite.color.a, 0);

    opponentWall->Fade(false, 0.2f);
    EXPECT_TRUE(attacher->IsContextUIAttached());
    // At the siege test's pace of 100 frames in two seconds, 9 steps are 0.18 s, just short of the
    // 0.2 s delay. The 18 that follow bring it to 0.54 s, which leaves 0.34 s for the fade.
    engine.Step(9);
    EXPECT_FLOAT_EQ(sprite.color.a, 0) << "still waiting";
    engine.Step(18);
    EXPECT_FLOAT_EQ(sprite.color.a, 1);
}

} // namespace
} // namespace tf::testing
