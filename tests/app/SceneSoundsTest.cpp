#include "engine/platform/headless/NullAudioOutput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/dialog/DialogPanelController.h"
#include "framework/ui/SettingsPanel.h"
#include "tests/app/AppTestRuns.h"

#include <gtest/gtest.h>

namespace tf::app {
namespace {

// The menu as the game opens it, with its music playing; the player flips the settings panel's
// switches.
class SettingsVolumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine->scenes.LoadScene("Menu_Scene");
        engine->Step(90); // the music starts 1.1 s in
        settings = engine->world.FindObjectOfType<SettingsPanel>(true);
        ASSERT_NE(settings, nullptr);
        // The opening dialog of a new player's menu types with a sound of its own.
        if (auto* dialog = DialogPanelController::Instance()) dialog->Close(false);
        ASSERT_EQ(Output().StartCount("music_menu"), 1);
    }
    engine::NullAudioOutput& Output() { return game.Audio(); }
    // The loudest voice after a button click, which plays "button_click" over the music.
    float LoudestWithAClick() {
        int clicks = Output().StartCount("click");
        settings->SettingsHUDButton->onClick.Raise();
        engine->Step();
        EXPECT_EQ(Output().StartCount("click"), clicks + 1) << "the button's sound starts, audible or not";
        return Output().LoudestGain();
    }

    testing::HeadlessGame game;
    engine::Engine* engine = game.engine.get();
    SettingsPanel* settings = nullptr;
};

TEST_F(SettingsVolumeTest, TheTwoSwitchesSilenceAndRestoreEffectsAndMusicAtOnce) {
    EXPECT_GT(Output().LoudestGain(), 0.5f) << "the music plays";
    settings->MusicToggle->SetIsOn(false);
    engine->Step();
    EXPECT_EQ(Output().LoudestGain(), 0) << "the music already playing goes silent";
    EXPECT_GT(LoudestWithAClick(), 0.5f) << "effects still sound";

    settings->SoundEffectsToggle->SetIsOn(false);
    engine->Step(60); // the click is over
    EXPECT_EQ(LoudestWithAClick(), 0) << "nothing sounds";

    settings->MusicToggle->SetIsOn(true);
    settings->SoundEffectsToggle->SetIsOn(true);
    engine->Step();
    EXPECT_GT(Output().LoudestGain(), 0.5f) << "the same music comes back";
    EXPECT_EQ(Output().StartCount("music_menu"), 1);
}

// The intro's slides type out with a blip per few letters and turn with a whoosh.
TEST(IntroSoundsTest, TheIntroTypesItsSlidesAloud) {
    testing::HeadlessGame game;
    game.engine->scenes.LoadScene("Game_Intro");
    game.engine->Step(180);
    EXPECT_GT(game.Audio().StartCount("blip_1") + game.Audio().StartCount("blip_2"), 3);
}

} // namespace
} // namespace tf::app
