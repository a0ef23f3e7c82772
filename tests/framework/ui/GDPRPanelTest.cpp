/*
 * Checks the consent panel against the consent that AdMediation keeps. Opening only hands over the
 * callback: a frame later the panel either shows and waits for its button, or accepts by itself
 * because consent was given before.
 */
#include "framework/ui/GDPRPanel.h"

#include "engine/sdk/AdMediation.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/PanelTestScene.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tf {
namespace {

class GDPRPanelTest : public testing::PanelTestScene {
protected:
    GDPRPanel& Panel() { return *PanelLayouts::BuildGDPRPanel(*canvas); }
    int accepted = 0;
};

TEST_F(GDPRPanelTest, WithoutConsentItShowsUntilAcceptIsPressed) {
    GDPRPanel& panel = Panel();
    panel.Open([this] { ++accepted; });
    EXPECT_FALSE(panel.IsShowing()) << "it decides on the next frame";
    engine.Step();
    ASSERT_TRUE(panel.IsShowing());
    // 300 frames without a tap, to show that waiting never counts as accepting.
    Seconds(5);
    EXPECT_EQ(accepted, 0);
    Click(*panel.AcceptButton);
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(panel.IsShowing());
}

TEST_F(GDPRPanelTest, ConsentAlreadyGivenAcceptsOneFrameAfterOpeningAndNeverShows) {
    engine::AdMediation::Current().SetHasUserConsent(true);
    GDPRPanel& panel = Panel();
    panel.Open([this] { ++accepted; });
    EXPECT_EQ(accepted, 0);
    engine.Step();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(panel.IsShowing());
    engine.Step(10);
    EXPECT_EQ(accepted, 1);
}

TEST_F(GDPRPanelTest, TheConsentIsKeptInTheDataFolderAndABrokenRecordHoldsNone) {
    engine::AdMediation::Current().SetHasUserConsent(true);
    EXPECT_TRUE(std::filesystem::exists(dataDir.path / engine::AdMediation::ConsentFile));
    // A second instance has to get the consent from the file, not from the memory of the first.
    engine::AdMediation reread;
    EXPECT_TRUE(reread.HasUserConsent());
    for (const char* broken : {"", "[]", R"({"has_user_consent":"yes"})"}) {
        // The temporary stream closes at the end of this statement, so the record is on disk
        // before the next instance reads it.
        std::ofstream(dataDir.path / engine::AdMediation::ConsentFile) << broken;
        engine::AdMediation fresh;
        EXPECT_FALSE(fresh.HasUserConsent()) << broken;
    }
}

} // namespace
} // namespace tf
