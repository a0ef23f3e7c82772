/*
 * Runs the combat scene headless, frame by frame, and checks what the cog counter writes and when
 * its container is active. The fixture loads the scene and steps until the counter shows, so a
 * test starts from a visible counter. The tests then change the purse or the match's state, step
 * the engine, and read the widget after that, because the result is looked for on the next frame
 * and not at the call.
 */
#include "game/hud/CogWallet.h"
#include "app/CombatSceneBuilder.h"
#include "app/GameServices.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/storage/ScratchFolder.h"
#include "game/gears/UserBoardController.h"
#include "game/input/PlayerBoardInputController.h"
#include "game/match/CombatMatchController.h"
#include "game/overlays/MatchOverlays.h"
#include "tests/app/AppTestRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf::app {
namespace {

// The cog counter of the combat scene as the game builds it, on the player's first turn.
class CogWalletTest : public ::testing::Test {
protected:
    CogWalletTest() { testing::StartOverAsAFreshProcess(); }

    void SetUp() override {
        InstallGameServices(engine);
        RegisterCombatScene(engine);
        engine.scenes.LoadScene(kCombatScene);
        engine.Step(2);
        wallet = engine.world.FindObjectOfType<CogWallet>();
        ASSERT_NE(wallet, nullptr);
        board = PlayerBoardInputController::Instance()->UserBoardController.Get();
        // The round's and the turn's announcements first: the counter waits for them.
        for (int frame = 0; frame < 600 && !Shown(); ++frame)
            engine.Step();
        // The loop above also ends after 600 frames without a counter, so this check tells the two
        // endings apart and stops the test body from running on a hidden one.
        ASSERT_TRUE(Shown());
    }
    bool Shown() const { return wallet->Container->ActiveSelf(); }
    // Steps before each reading: the first entry is the text one frame after the call, not the
    // text at the call.
    std::vector<std::string> Texts(int frames) {
        std::vector<std::string> texts;
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            texts.push_back(wallet->AmountText->text);
        }
        return texts;
    }

    // Stays above engine, whose initialiser reads folder.path; in reverse order of destruction the
    // folder also outlives the engine.
    engine::ScratchFolder folder;
    engine::Engine engine{std::make_unique<engine::HeadlessBackend>(),
                          {.dataDir = folder.path, .resourcesDir = TICKFORGE_TEST_RESOURCES}};
    CogWallet* wallet = nullptr;
    UserBoardController* board = nullptr;
};

TEST_F(CogWalletTest, CountsTowardsEachNewPurseAndEndsExactlyOnIt) {
    board->SetCogs(75);
    engine.Step(120);
    EXPECT_EQ(wallet->AmountText->text, "75");
    // The number itself has to arrive, not just its rounded text: 74.6 would already read as 75.
    EXPECT_EQ(wallet->DisplayedAmount(), 75.0f);

    // 30 % of the gap a frame: 64.5 shows as 64 (a half goes to the even neighbour), then 57.15, 52.
    board->SetCogs(40);
    EXPECT_EQ(Texts(3), (std::vector<std::string>{"64", "57", "52"}));
    engine.Step(120);
    EXPECT_EQ(wallet->AmountText->text, "40");
    EXPECT_EQ(wallet->DisplayedAmount(), 40.0f);
}

TEST_F(CogWalletTest, HiddenOnTheOpponentsTurnInCombatAndUnderAnOverlay) {
    auto& match = CombatMatchController::Instance();
    match.TurnActiveUser = User::Opponent;
    engine.Step();
    EXPECT_FALSE(Shown()) << "the opponent's turn";
    match.TurnActiveUser = User::Player;
    engine.Step();
    EXPECT_TRUE(Shown());

    // Called straight on the counter while the turn is still the player's, which leaves combat as
    // the one reason to hide.
    wallet->CombatStart();
    engine.Step();
    EXPECT_FALSE(Shown()) << "combat";
    wallet->CombatEnd(User::Player);
    engine.Step();
    EXPECT_TRUE(Shown());

    MatchOverlays::Instance()->OnRoundComplete(User::Player);
    engine.Step();
    EXPECT_FALSE(Shown()) << "an overlay";
}

} // namespace
} // namespace tf::app
