/*
 * Drives the debug options both directly and through the console's buttons, and checks what they
 * do to the wallet, the save and the running scene. The fixture runs the session hook, registers
 * two small scenes, installs the options and loads Boot before a test begins. Key presses and
 * touches are only queued, so an engine step must follow before their effect can be checked. Tests
 * about saved state end one run, start another and read the values again.
 */
#include "framework/debug/SROptions.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/DebugConsole.h"
#include "framework/boot/BootLoader.h"
#include "framework/save/PlayerData.h"
#include "framework/save/SaveFixture.h"
#include "framework/save/SessionDataController.h"
#include "framework/ui/UIBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tf {
namespace {

class SROptionsTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Start();
    }
    // Sets up one run of the game. SetUp and RestartGame share it, so a restarted game comes up
    // the same way as a first start.
    void Start() {
        SessionDataController::OnBeforeSceneLoadRuntimeMethod();
        engine->scenes.Register("Boot", [] { UIBuilder::RootCanvas(); });
        engine->scenes.Register("Grid_Scene", [] { engine::GameObject::Create("Grid"); });
        SROptions::Install();
        engine->scenes.LoadScene("Boot");
        engine->Step();
    }
    void RestartGame() {
        Restart();
        Start();
    }
    static engine::DebugConsole& Console() { return engine::DebugConsole::Current(); }
};

TEST_F(SROptionsTest, GainSCRaisesTheWalletOnceAndTheBalanceIsSaved) {
    std::vector<int64_t> told;
    auto connection = PlayerData::onSCWalletChange().Add([&](int64_t balance) { told.push_back(balance); });
    PlayerData::EarnSC(5);
    // Forgets the notice for the 5 just earned, so told holds only what GainSC sends: one notice,
    // carrying the new balance rather than the amount added.
    told.clear();
    SROptions::Current().GainSC();
    EXPECT_EQ(told, (std::vector<int64_t>{5 + SROptions::GainedSC}));
    PlayerData::Save();
    RestartGame();
    EXPECT_EQ(PlayerData::scWallet(), 5 + SROptions::GainedSC);
}

TEST_F(SROptionsTest, ResetProgressLeavesTheStateOfAFirstStartAndQuits) {
    Db().SetData(BootLoader::IntroStoryLoadedKey, true, true);
    PlayerData::EarnSC(300);
    PlayerData::Save();
    ASSERT_GT(Db().GetData<int64_t>(SessionDataController::FirstSessionStartTimeKey, -1), 0);

    SROptions::Current().ResetProgress();
    EXPECT_TRUE(engine->QuitRequested());
    PlayerData::EarnSC(1);
    PlayerData::Save(); // the quit's save writes nothing more
    // With only {} in the file, whatever start time the next run finds was written by that run.
    EXPECT_EQ(SavedJson(), "{}");

    RestartGame();
    EXPECT_FALSE(Db().GetData(BootLoader::IntroStoryLoadedKey, false)) << "the intro plays again";
    EXPECT_EQ(PlayerData::scWallet(), 0);
    EXPECT_GT(Db().GetData<int64_t>(SessionDataController::FirstSessionStartTimeKey, -1), 0)
        << "written again";
}

TEST_F(SROptionsTest, TheTestExceptionIsLeftForTheCrashReporter) {
    EXPECT_THROW(SROptions::Current().ThrowTestExceptions(), std::runtime_error);
    Console().Open();
    ASSERT_NE(Console().OptionButton("ThrowTestExceptions"), nullptr);
    // Called directly, the exception reaches the caller; raised from the button it must not leave
    // Raise, or the test itself would fail, so the log has to show it.
    Console().OptionButton("ThrowTestExceptions")->onClick.Raise();
    EXPECT_TRUE(engine::Log::WasLogged(SROptions::TestExceptionMessage)) << "logged as uncaught";
}

TEST_F(SROptionsTest, TheConsoleOpensWithItsKeyAndOpensAnyRegisteredScene) {
    engine->input.QueueDebugConsole();
    engine->Step();
    ASSERT_TRUE(Console().IsOpen());
    auto options = SROptions::Current().Options();
    std::vector<std::string> scenes;
    for (const auto& option : options)
        if (option.category == "Scenes") scenes.push_back(option.name);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Boot", "Grid_Scene"}));
    for (const char* name : {"GainSC", "ResetProgress", "ThrowTestExceptions", "ShowMediationDebugger"})
        EXPECT_TRUE(std::any_of(options.begin(), options.end(), [&](const auto& o) {
            return o.name == name;
        })) << name;

    // The button closes the console at once, while the scene is checked only after a step.
    Console().OptionButton("Grid_Scene")->onClick.Raise();
    EXPECT_FALSE(Console().IsOpen());
    engine->Step();
    EXPECT_EQ(engine->scenes.ActiveSceneName(), "Grid_Scene");
    engine->input.QueueDebugConsole();
    engine->Step();
    EXPECT_TRUE(Console().IsOpen()) << "in the next scene too";
    engine->input.QueueDebugConsole();
    engine->Step();
    EXPECT_FALSE(Console().IsOpen());
}

TEST_F(SROptionsTest, ThreeFingersAtOnceOpenTheConsole) {
    // Each finger has its own id and spot, 50 apart, and all presses are queued before a single
    // step, so they are down together.
    for (int finger = 0; finger < engine::DebugConsole::OpeningFingers; ++finger)
        engine->input.QueuePress({100.0f + 50 * finger, 300}, finger);
    engine->Step();
    EXPECT_TRUE(Console().IsOpen());
    engine->Step(5);
    EXPECT_TRUE(Console().IsOpen()) << "held fingers do not close it again";
}

} // namespace
} // namespace tf
