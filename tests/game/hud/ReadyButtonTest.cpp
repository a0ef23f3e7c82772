/*
 * Drives the ready button inside a match scene with its overlays and checks when it is visible and
 * when a click ends the player's turn. Taps go through the queued engine input at the button's own
 * place on the screen, and the outcome is read back from Match(). The constructor builds the
 * scene, and the tests then move the match on with WaitForTurn, PlayBoardPhase or PlayToDecision.
 */
#include "game/overlays/OverlayTestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/OpenPanel.h"
#include "game/input/ReadyButtonController.h"
#include "game/match/MatchSounds.h"

using namespace tf;

namespace {

class ReadyButtonTest : public tf::testing::OverlayTestScene {
protected:
    ReadyButtonTest() { BuildMatchScene(); }

    bool ButtonShown() const { return ui.Button->GetGameObject().ActiveInHierarchy(); }
    // A finger taps the button where it stands on the screen.
    void Tap() {
        engine::Vec2 at = ui.Button->GetComponent<engine::RectTransform>()->WorldRect().Center();
        engine.input.QueuePress(at);
        // Press and release get a frame each, so the button sees the finger go down before it
        // lifts.
        engine.Step();
        engine.input.QueueRelease(at);
        engine.Step();
    }
};

TEST_F(ReadyButtonTest, ATapEndsThePlayersTurnOnlyWhileThePlayerMayAct) {
    EXPECT_EQ(ui.ReadyButton->CogRewardLabel->text, "+50");
    EXPECT_FALSE(ButtonShown()) << "hidden under the round overlay";
    Tap();
    EXPECT_EQ(Match().GetTurnCount(User::Player), 0);

    WaitForTurn();
    ASSERT_TRUE(ButtonShown()) << "shown over the held turn banner";
    Tap();
    EXPECT_EQ(Match().GetTurnCount(User::Player), 1);
    engine.Step();
    EXPECT_EQ(Match().TurnActiveUser, User::Opponent);
    EXPECT_GE(MatchSounds::PlayedCount("coin_earn"), 1);

    EXPECT_FALSE(ButtonShown()) << "hidden on the opponent's turn";
    // Calls the handler directly because the button is hidden now; the check of whose turn it is
    // has to hold in the handler too, not just in the visibility.
    ui.ReadyButton->OnClick();
    EXPECT_EQ(Match().GetTurnCount(User::Player), 1) << "a press on the opponent's turn is ignored";
    EXPECT_EQ(Match().TurnActiveUser, User::Opponent);
}

TEST_F(ReadyButtonTest, HiddenForTheCombatAndBackForTheNextRound) {
    PlayBoardPhase();
    engine.Step();
    EXPECT_FALSE(ButtonShown());
    // Waits until the overlays are gone, so that combat is the reason left for the button to stay
    // hidden.
    StepWhile([this] { return overlays->IsThereOverlayActive(false); });
    EXPECT_FALSE(ButtonShown()) << "no turn to end in combat";

    WallHP(User::Player).Hit(kKill, nullptr); // the player lost and opens the next round
    WaitForTurn();
    EXPECT_EQ(Match().TurnActiveUser, User::Player);
    EXPECT_TRUE(ButtonShown());
}

TEST_F(ReadyButtonTest, HiddenBehindAPanelAndOnceTheMatchIsDecided) {
    WaitForTurn();
    ASSERT_TRUE(ButtonShown());
    tf::testing::OpenPanel panel;
    panel.SetOpen(true);
    engine.Step();
    EXPECT_FALSE(ButtonShown()) << "behind the panel";
    panel.SetOpen(false);
    engine.Step();
    EXPECT_TRUE(ButtonShown());

    PlayToDecision(User::Player, true);
    ASSERT_TRUE(Match().IsMatchOver());
    StepWhile([this] { return overlays->IsThereOverlayActive(false); });
    engine.Step();
    EXPECT_EQ(victory->displays, 1);
    EXPECT_FALSE(ButtonShown()) << "no Ready behind the victory card";
}

} // namespace
