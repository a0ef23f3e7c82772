/*
 * Checks the settings panel from opening to the reset of all progress. Its switches are compared
 * with the values in the Database and with the haptics state, both when the panel opens and after
 * a tap. The reset asks two questions through the shared yes-no panel, a frame apart, and only two
 * yeses clear the save, withdraw the consent and request the quit. Most tests go through Open, so
 * saved values they depend on must be set before it.
 */
#include "PanelTestScene.h"

#include "engine/sdk/AdMediation.h"
#include "framework/audio/AudioController.h"
#include "framework/save/Database.h"
#include "framework/save/PlayerData.h"
#include "framework/ui/PanelLayouts.h"

using namespace tf;

namespace {

class SettingsPanelTest : public tf::testing::PanelTestScene {
protected:
    void SetUp() override {
        engine::GameObject::Create("audio")->AddComponent<AudioController>();
        // The reset asks its questions here, so the tests can read and answer them through this
        // pointer.
        question = PanelLayouts::BuildYesNoPanel(*canvas);
    }
    SettingsPanel* Open() {
        SettingsPanel* panel = PanelLayouts::BuildSettingsPanel(*canvas);
        engine.Step();
        Click(*panel->SettingsHUDButton);
        // Lets the half-second fade end, so the controls are ready for taps.
        Seconds(0.5f);
        return panel;
    }

    YesNoPanel* question = nullptr;
};

TEST_F(SettingsPanelTest, OpensFromItsButtonAndClosesFromItsOwn) {
    SettingsPanel* panel = PanelLayouts::BuildSettingsPanel(*canvas);
    EXPECT_FALSE(panel->IsOpen());
    Click(*panel->SettingsHUDButton);
    EXPECT_TRUE(panel->IsOpen());
    Seconds(0.5f);
    Click(*panel->SettingsCloseButton);
    EXPECT_FALSE(panel->IsOpen());
}

// The buttons and switches outlive a panel taken off its object; their handlers go with the panel.
TEST_F(SettingsPanelTest, ItsButtonsAndSwitchesForgetItOnceItIsGone) {
    SettingsPanel* panel = Open();
    engine::Ref<engine::Button> close = panel->SettingsCloseButton;
    engine::Ref<engine::Toggle> music = panel->MusicToggle;
    // Counted beforehand because other handlers may be attached too; the test expects exactly one
    // fewer on each, not zero.
    size_t clicks = close->onClick.HandlerCount(), changes = music->onValueChanged.HandlerCount();
    // Destroys the component alone; the object with its buttons and switches stays, which is what
    // makes a leftover handler possible.
    engine::Destroy(panel);
    engine.Step();
    EXPECT_EQ(close->onClick.HandlerCount(), clicks - 1);
    EXPECT_EQ(music->onValueChanged.HandlerCount(), changes - 1);
    // Tapping them must not reach the destroyed panel; a handler left behind would run on freed
    // memory.
    Click(*close);
    Click(*music);
}

TEST_F(SettingsPanelTest, SwitchesShowAndStoreTheSavedChoices) {
    // Saved before the panel is built, with values that differ from the default of on, so a panel
    // that ignored them would be noticed.
    Database::Instance().SetData(AudioController::kMusicKey, 0.0f, true);
    Database::Instance().SetData(SettingsPanel::kVibrationKey, false, true);
    SettingsPanel* panel = Open();
    EXPECT_FALSE(panel->MusicToggle->IsOn());
    EXPECT_TRUE(panel->SoundEffectsToggle->IsOn());
    EXPECT_FALSE(panel->VibrationToggle->IsOn());
    EXPECT_FALSE(engine::Haptics::IsEnabled());

    Click(*panel->SoundEffectsToggle);
    Click(*panel->MusicToggle);
    Click(*panel->VibrationToggle);
    Database& db = Database::Instance();
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(db.GetData(AudioController::kVolumeKey, -1.0f), 0);
    EXPECT_EQ(db.GetData(AudioController::kMusicKey, -1.0f), 1);
    // The default is false here, so only a stored true can pass.
    EXPECT_TRUE(db.GetData(SettingsPanel::kVibrationKey, false));
    EXPECT_TRUE(engine::Haptics::IsEnabled());
}

TEST_F(SettingsPanelTest, ResetNeedsTwoYesesAndDecliningEitherKeepsTheSave) {
    struct Case {
        const char* name;
        bool firstYes, secondYes;
        bool reset;
    };
    // The loop takes back neither the quit request nor the stop on saving, so the case that resets
    // has to come last.
    const Case cases[] = {
        {"no at once", false, false, false},
        {"no at the last chance", true, false, false},
        {"yes twice", true, true, true},
    };
    int consentWithdrawn = 0;
    // The event is static and outlives the test, while the handler refers to a local counter; the
    // scoped connection removes it when the test ends.
    engine::ScopedConnection consent = SettingsPanel::onResetProgress().Add([&] { ++consentWithdrawn; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        consentWithdrawn = 0;
        engine::AdMediation::Current().SetHasUserConsent(true);
        Database::Instance().SetData("sc_wallet", int64_t{777}, true);
        // Puts the wallet into the file itself, so its presence or absence afterwards is the work
        // of the answers given.
        ASSERT_TRUE(Database::Instance().ForceWriteSave());
        SettingsPanel* panel = Open();
        ASSERT_TRUE(panel->IsOpen());
        Click(*panel->DeleteDataButton);
        ASSERT_TRUE(question->IsOpen());
        EXPECT_EQ(question->Title->text, "Are you sure?");
        EXPECT_EQ(question->Description->text, "Your save file will be deleted and the progress reset!");
        Click(c.firstYes ? *question->YesButton : *question->NoButton);
        if (c.firstYes) {
            EXPECT_FALSE(question->IsOpen());
            // The second question comes a frame after the first has closed, so it cannot be
            // expected straight after the click.
            engine.Step();
            ASSERT_TRUE(question->IsOpen()) << "asked again a frame later";
            EXPECT_EQ(question->Title->text, "Last Chance!");
            EXPECT_EQ(question->Description->text, "Do you want all your progress reset ?");
            Click(c.secondYes ? *question->YesButton : *question->NoButton);
        }
        EXPECT_FALSE(question->IsOpen());
        EXPECT_EQ(engine.QuitRequested(), c.reset);
        EXPECT_EQ(consentWithdrawn, c.reset ? 1 : 0);
        EXPECT_EQ(engine::AdMediation::Current().HasUserConsent(), !c.reset)
            << "asked again at the next start";
        // A reset leaves the file holding an empty object.
        Database::SavedState saved = Database::ReadSavedState();
        // Even after a reset the state must come from the save file: it is emptied, not missing.
        EXPECT_EQ(saved.source, Database::SavedState::Source::SaveFile);
        EXPECT_EQ(saved.json.contains("sc_wallet"), !c.reset) << saved.text;
        EXPECT_EQ(saved.json.empty(), c.reset) << saved.text;
        EXPECT_EQ(PlayerData::canSave(), !c.reset) << "a reset game writes no save as it quits";
        // Removes the whole panel object, as Open builds a new one for the next case.
        engine::Destroy(&panel->GetGameObject());
        engine.Step();
    }
}

} // namespace
