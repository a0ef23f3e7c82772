/*
 * Plays matches in the built combat scene and checks which overlay shows, for how long, and
 * whether input is on meanwhile. The tests drive the match by ending turns or felling a wall, then
 * step frames of 0.02 s and read the queue, texts, stars and pulse counts. Timed overlays run out
 * in queue order, while a turn banner is held until its turn ends. Many time checks come in pairs,
 * a few frames before and after the expected moment, so the steps within a test add up and cannot
 * be reordered or changed singly.
 */
#include "game/art/Palette.h"
#include "game/overlays/OverlayTestScene.h"

#include "engine/core/Log.h"
#include "game/match/MatchSounds.h"
#include "game/overlays/StarSparkle.h"

using namespace tf;
using engine::HapticImpulse;
using engine::Haptics;

namespace {

// A star lights this long after the hit that won its round.
constexpr float kStarDelay = 1.5f;

class MatchOverlaysTest : public tf::testing::OverlayTestScene {
protected:
    // The base constructor has already set two turns a side when this body runs, so the match
    // starts with that count. The build also steps one frame, which the frame sums in the tests
    // below have to include.
    MatchOverlaysTest() { BuildMatchScene(); }
};

TEST_F(MatchOverlaysTest, FirstRoundAnnouncesTheRoundWithInputOffThenHoldsThePlayersTurnBanner) {
    // The first overlay is already up because building the scene stepped a frame.
    EXPECT_TRUE(Shown(overlays->RoundStartOverlay));
    EXPECT_EQ(overlays->RoundCount->text, "Round 1");
    EXPECT_FALSE(Shown(overlays->PlayerTurnOverlay)) << "queued behind the round";
    EXPECT_FALSE(InputOn());
    // The argument decides whether a held banner counts: false asks for an overlay of either kind,
    // true leaves held ones out. Both are true here because the round overlay is timed; they
    // differ once the turn banner is up.
    EXPECT_TRUE(overlays->IsThereOverlayActive(false));
    EXPECT_TRUE(overlays->IsThereOverlayActive(true));
    EXPECT_EQ(overlays->PlayerTurnCount->text, "Turn 1/2");
    EXPECT_EQ(overlays->OpponentTurnCount->text, "Turn 1/2");
    EXPECT_FALSE(Shown(overlays->PlayerCombackBonusOverlay)) << "the first round carries no bonus";
    EXPECT_FALSE(Shown(overlays->OpponentCombackBonusOverlay));
    EXPECT_EQ(Haptics::PulseCount(HapticImpulse::Heavy), 1);

    // With an OverlayTime of 2 s this is 96 frames, 97 with the one from the scene build, just
    // short of 100. The next four steps make 101, enough for the round to go and the turn banner
    // to replace it.
    engine.Step(Frames(overlays->OverlayTime) - 4);
    EXPECT_TRUE(Shown(overlays->RoundStartOverlay)) << "shown for OverlayTime";
    engine.Step(4);
    EXPECT_FALSE(Shown(overlays->RoundStartOverlay));
    EXPECT_TRUE(Shown(overlays->PlayerTurnOverlay));
    EXPECT_TRUE(InputOn()) << "the held banner lets the player act";
    EXPECT_TRUE(overlays->IsThereOverlayActive(false)) << "a held overlay still holds the units";
    EXPECT_FALSE(overlays->IsThereOverlayActive(true));
    EXPECT_EQ(Haptics::PulseCount(HapticImpulse::Heavy), 2);

    // 1500 frames, far beyond the banner's own duration, show that time alone does not remove it.
    Wait(30);
    EXPECT_TRUE(Shown(overlays->PlayerTurnOverlay)) << "held, whatever its duration";
}

TEST_F(MatchOverlaysTest, EachTurnReleasesTheHeldBannerOfThePreviousOne) {
    WaitForTurn();
    ASSERT_TRUE(Shown(overlays->PlayerTurnOverlay));

    // No frame is stepped before the next three checks: the old banner and the new count must
    // change inside EndTurn itself. The opponent's banner appears with the step that follows.
    Match().EndTurn(User::Player);
    EXPECT_FALSE(Shown(overlays->PlayerTurnOverlay)) << "gone within the same call";
    EXPECT_EQ(overlays->PlayerTurnCount->text, "Turn 2/2");
    EXPECT_EQ(overlays->OpponentTurnCount->text, "Turn 1/2");
    engine.Step();
    EXPECT_TRUE(Shown(overlays->OpponentTurnOverlay));
    // The single entry is the opponent's held banner; the released one must have left the queue
    // and not just been hidden.
    EXPECT_EQ(overlays->Queue().size(), 1u);
    EXPECT_TRUE(InputOn());

    Match().EndTurn(User::Opponent);
    engine.Step();
    EXPECT_FALSE(Shown(overlays->OpponentTurnOverlay));
    EXPECT_TRUE(Shown(overlays->PlayerTurnOverlay));
    EXPECT_EQ(overlays->OpponentTurnCount->text, "Turn 2/2");
    EXPECT_FALSE(overlays->IsThereOverlayActive(true));

    // This ends the player's second turn of two. Counting on would give 3/2, so the text has to
    // stop at 2/2 while the opponent still has a turn to play.
    Match().EndTurn(User::Player);
    EXPECT_EQ(overlays->PlayerTurnCount->text, "Turn 2/2") << "done with the round: at its last turn";
    EXPECT_EQ(overlays->OpponentTurnCount->text, "Turn 2/2");
}

TEST_F(MatchOverlaysTest, CombatOverlayStopsTheSuddenDeathTimerWithInputOffThenTheCountdownRuns) {
    // Ends four turns, two a side, which starts the combat without stepping a frame after the last
    // one.
    PlayBoardPhase();
    ASSERT_TRUE(scene->CombatActive);
    engine.Step(2); // the released turn banner goes, the combat overlay comes
    EXPECT_TRUE(Shown(overlays->CombatStartOverlay));
    EXPECT_FALSE(Shown(overlays->OpponentTurnOverlay));
    EXPECT_FALSE(InputOn());
    EXPECT_TRUE(overlays->IsThereOverlayActive(true));
    EXPECT_TRUE(Shown(overlays->SuddenDeathHUD)) << "the countdown shows for the combat";
    EXPECT_FALSE(Shown(overlays->SuddenDeathStripes));

    Wait(1);
    // The timer must still hold its full start value after 50 frames, so the overlay stops it
    // completely rather than slowing it.
    EXPECT_FLOAT_EQ(scene->SuddenDeathTimer, GameConfig::Get().SuddenDeathTime) << "held by the overlay";
    StepWhile([this] { return overlays->IsThereOverlayActive(false); });
    EXPECT_FALSE(Shown(overlays->CombatStartOverlay));
    EXPECT_TRUE(InputOn());
    Wait(1);
    // The margin of 0.1 s leaves room for a few frames between the overlay's end and the timer's
    // first tick.
    EXPECT_LT(scene->SuddenDeathTimer, GameConfig::Get().SuddenDeathTime - 0.9f) << "running once it is gone";

    struct Case {
        float timer; // after this frame's tick
        const char* text;
        float fill;
    };
    // The fill grows as time runs out, as 1 - timer / 60: 12.6 s gives 1 - 0.21 = 0.79. The text
    // rounds to the nearest second, so 12.6 reads 13s and 0.3 reads 0s while time is still left.
    const Case cases[] = {{30, "30s", 0.5f}, {12.6f, "13s", 0.79f}, {0.3f, "0s", 0.995f}};
    for (const Case& c : cases) {
        // The step below takes one frame off the timer before the display is read, so a frame is
        // added here. For the first case, 30.02 becomes 30.
        scene->SuddenDeathTimer = c.timer + static_cast<float>(kFrame);
        engine.Step();
        EXPECT_EQ(overlays->SuddenDeathTimer->text, c.text);
        EXPECT_NEAR(overlays->SuddenDeathFillImage->fillAmount, c.fill, 1e-3f) << c.text;
    }
}

TEST_F(MatchOverlaysTest, SuddenDeathShowsItsStripesAndAnnouncementForHalfTheOverlayTime) {
    PlayBoardPhase();
    StepWhile([this] { return overlays->IsThereOverlayActive(false); });
    // Less than one frame of 0.02 s, so the next step takes the timer past zero.
    scene->SuddenDeathTimer = 0.01f;
    engine.Step();
    ASSERT_TRUE(scene->IsSuddenDeathActive());
    EXPECT_TRUE(Shown(overlays->SuddenDeathStripes));
    EXPECT_TRUE(Shown(overlays->SuddenDeathOverlay));
    EXPECT_FALSE(Shown(overlays->SuddenDeathHUD)) << "the countdown is over";
    EXPECT_FALSE(overlays->IsThereOverlayActive(false)) << "the announcement does not stop the combat";

    // Half of 2 s is 50 frames. The step that started sudden death and these 47 make 48, still
    // shown; four more make 52, past the end.
    engine.Step(Frames(overlays->OverlayTime * 0.5f) - 3);
    EXPECT_TRUE(Shown(overlays->SuddenDeathOverlay));
    engine.Step(4);
    EXPECT_FALSE(Shown(overlays->SuddenDeathOverlay));
    EXPECT_TRUE(Shown(overlays->SuddenDeathStripes)) << "the stripes stay";
    EXPECT_FALSE(Shown(overlays->SuddenDeathHUD));

    WallHP(User::Opponent).Hit(kKill, nullptr); // the next round starts at once
    EXPECT_FALSE(Shown(overlays->SuddenDeathStripes));
    EXPECT_FALSE(Shown(overlays->SuddenDeathContainer)) << "out of combat";
}

TEST_F(MatchOverlaysTest, RoundResultQueuesTheNextRoundAndLightsTheWinnersStarAfterADelay) {
    PlayToDecision(User::Player);
    const auto& queue = overlays->Queue();
    // The queue is read straight after the hit, with no frame stepped in between, so the whole
    // sequence for the next round must be queued by the hit itself.
    ASSERT_EQ(queue.size(), 3u);
    EXPECT_TRUE(queue[0].Overlay == overlays->RoundCompleteOverlay.Get());
    EXPECT_TRUE(queue[1].Overlay == overlays->RoundStartOverlay.Get());
    EXPECT_TRUE(queue[2].Overlay == overlays->OpponentTurnOverlay.Get()) << "the loser opens the next round";
    // The turn start has already stepped the head once.
    EXPECT_NEAR(queue[0].Duration, overlays->RoundCompleteOverlayTime, kFrame + 1e-4);
    EXPECT_FLOAT_EQ(queue[1].Duration, overlays->OverlayTime);
    // The result and the round are timed; the turn banner at the end is held, and with it the
    // queue waits for the player or opponent to act.
    EXPECT_EQ(std::vector<bool>({queue[0].Hold, queue[1].Hold, queue[2].Hold}),
              std::vector<bool>({false, false, true}));
    // The result says who won, in the winner's colour; the loser's catch-up waits for its turn.
    EXPECT_EQ(overlays->RoundResultText->text, "Round won!");
    EXPECT_EQ(overlays->RoundResultText->color, Palette::kPlayer);
    EXPECT_FALSE(Shown(overlays->OpponentCombackBonusOverlay)) << "not beside the round result";
    EXPECT_FALSE(Shown(overlays->PlayerCombackBonusOverlay));
    // The bonus text is filled in at once, although its banner stays hidden until the loser's turn
    // comes up.
    EXPECT_EQ(overlays->CombackBonusText[0]->text, "+50");

    // The count is compared with a value taken beforehand, so sounds played earlier do not matter.
    int before = MatchSounds::PlayedCount("StarGain");
    // The delay is 75 frames: after 73 no star may be lit, and after 76 it must be.
    engine.Step(Frames(kStarDelay) - 2);
    EXPECT_EQ(LitStars(overlays->PlayerActiveStars), 0);
    engine.Step(3);
    EXPECT_EQ(LitStars(overlays->PlayerActiveStars), 1);
    EXPECT_TRUE(Shown(overlays->PlayerActiveStars[0]));
    EXPECT_EQ(LitStars(overlays->OpponentActiveStars), 0);
    EXPECT_EQ(MatchSounds::PlayedCount("StarGain"), before + 1);
    // Right after lighting, the star is drawn larger than its final size; half a second later it
    // must have settled at a scale of 1.
    engine::GameObject& star = *overlays->PlayerActiveStars[0];
    EXPECT_GT(star.GetTransform().LocalScale().x, 1.5f) << "it pops in";
    auto* sparkle = star.GetComponentInChildren<StarSparkle>();
    ASSERT_NE(sparkle, nullptr) << "with its sparkle on it";
    EXPECT_EQ(sparkle->GetTransform().LocalPosition(), engine::Vec3{});
    Wait(0.5f);
    EXPECT_NEAR(star.GetTransform().LocalScale().x, 1, 1e-4f);
    Wait(0.3f);
    EXPECT_FALSE(sparkle->GetGameObject().ActiveSelf()) << "played out, back in the effect pool";

    // At 4 s the round result gives way to the round, at 6 s to the opener's turn.
    Wait(overlays->RoundCompleteOverlayTime - kStarDelay - 0.9f);
    // Adding up the steps since the hit gives 73 + 3 + 25 + 15 + 80 = 196 frames, or 3.92 s, just
    // before the result ends at 4 s. The wait below brings it to 4.12 s.
    EXPECT_TRUE(Shown(overlays->RoundCompleteOverlay));
    EXPECT_FALSE(InputOn());
    Wait(0.2f);
    EXPECT_FALSE(Shown(overlays->RoundCompleteOverlay));
    EXPECT_TRUE(Shown(overlays->RoundStartOverlay));
    EXPECT_EQ(overlays->RoundCount->text, "Round 2");
    EXPECT_FALSE(Shown(overlays->OpponentCombackBonusOverlay));
    Wait(overlays->OverlayTime);
    EXPECT_TRUE(Shown(overlays->OpponentTurnOverlay));
    EXPECT_TRUE(Shown(overlays->OpponentCombackBonusOverlay)) << "the opener's catch-up, with its turn";
    EXPECT_FALSE(Shown(overlays->PlayerCombackBonusOverlay));
    // The banner goes 8 s after the decision: round result, round, and the first 2 s of the turn.
    Wait(overlays->OverlayTime - 0.3f);
    // Now 391 frames, or 7.82 s, after the hit; the next ten frames pass the 8 s mark. The
    // catch-up banner ends there even though the turn banner beside it is held.
    EXPECT_TRUE(Shown(overlays->OpponentCombackBonusOverlay));
    Wait(0.2f);
    EXPECT_FALSE(Shown(overlays->OpponentCombackBonusOverlay));
    EXPECT_EQ(victory->displays + defeat->displays, 0) << "the match goes on";
}

TEST_F(MatchOverlaysTest, StarsFollowTheRoundsWonAndVictoryOpensWhenTheLastResultRunsOut) {
    // Each round is opened by the previous one's loser, with that side's catch-up banner.
    struct Round {
        User winner;
        int playerStars, opponentStars;
    };
    // The stars are running totals, not the result of one round. The opponent's win in the middle
    // checks that the player's star stays lit while the other side gains one.
    const Round rounds[] = {{User::Player, 1, 0}, {User::Opponent, 1, 1}, {User::Player, 2, 1}};
    for (const Round& r : rounds) {
        PlayToDecision(r.winner);
        bool won = r.winner == User::Player;
        EXPECT_EQ(overlays->RoundResultText->text, won ? "Round won!" : "Round lost");
        EXPECT_EQ(overlays->RoundResultText->color, won ? Palette::kPlayer : Palette::kOpponent);
        Wait(kStarDelay + 0.1f);
        EXPECT_EQ(LitStars(overlays->PlayerActiveStars), r.playerStars);
        EXPECT_EQ(LitStars(overlays->OpponentActiveStars), r.opponentStars);
        // The round result, the round, then the opener's turn with its catch-up banner.
        Wait(overlays->RoundCompleteOverlayTime - kStarDelay + overlays->OverlayTime + 0.1f);
        // This is 6.2 s after the hit, inside the window from 6 s to 8 s in which the catch-up
        // banner shows. Checking outside it would find both banners hidden.
        EXPECT_EQ(Shown(overlays->PlayerCombackBonusOverlay), !won);
        EXPECT_EQ(Shown(overlays->OpponentCombackBonusOverlay), won);
    }

    PlayToDecision(User::Player); // 3-1
    ASSERT_TRUE(Match().IsMatchOver());
    // A hit that does not decide the match queues three overlays; here the round result stands
    // alone, and its end is what opens the victory screen.
    ASSERT_EQ(overlays->Queue().size(), 1u) << "no round follows";
    int sounds = MatchSounds::PlayedCount("StarGain");
    engine.Step(Frames(kStarDelay) - 2);
    EXPECT_EQ(LitStars(overlays->PlayerActiveStars), 2);
    engine.Step(3);
    EXPECT_EQ(LitStars(overlays->PlayerActiveStars), 3) << "the third star, 1.5 s after the hit";
    EXPECT_EQ(MatchSounds::PlayedCount("StarGain"), sounds + 1) << "only the new star sounds";

    // With the 76 frames already stepped, these 121 make 197 of the result's 200. The next four
    // reach 201, when the screen opens together with one heavy pulse.
    engine.Step(Frames(overlays->RoundCompleteOverlayTime - kStarDelay) - 4);
    EXPECT_EQ(victory->displays, 0) << "not before the round result has run out";
    int pulses = Haptics::PulseCount(HapticImpulse::Heavy);
    engine.Step(4);
    EXPECT_EQ(victory->displays, 1);
    EXPECT_EQ(defeat->displays, 0);
    EXPECT_EQ(Haptics::PulseCount(HapticImpulse::Heavy), pulses + 1);
    EXPECT_FALSE(Shown(overlays->RoundCompleteOverlay));
    Wait(5);
    EXPECT_EQ(victory->displays, 1) << "opened once";
}

TEST_F(MatchOverlaysTest, DefeatOpensForAMatchTheOpponentWins) {
    // The extra round wins are given just before the hit, so a single played round is enough to
    // end the match.
    PlayToDecision(User::Opponent, true);
    ASSERT_TRUE(Match().IsMatchOver());
    Wait(overlays->RoundCompleteOverlayTime + 0.1f);
    EXPECT_EQ(defeat->displays, 1);
    EXPECT_EQ(victory->displays, 0);
}

TEST_F(MatchOverlaysTest, AMissingResultScreenIsReportedAndTheGameGoesOn) {
    // Clears the overlays' reference before the match ends; the later lookup must log the problem
    // and still let the queue run empty.
    overlays->VictoryScreen.Reset();
    PlayToDecision(User::Player, true);
    Wait(overlays->RoundCompleteOverlayTime + 0.1f);
    EXPECT_TRUE(engine::Log::WasLogged("No victory screen to open at the end of the match"));
    EXPECT_FALSE(overlays->IsThereOverlayActive(false));
}

} // namespace
