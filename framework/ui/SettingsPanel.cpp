/*
 * Connects the settings switches to sound, haptics and the saved data, and leads the player
 * through two questions to a full reset. InitPanel loads the current state into the switches
 * before it listens to them; after that each handler passes its change on at once. The reset runs
 * from OnDeleteData through AskLastChance to ResetProgress, which ends by requesting to quit.
 */
#include "framework/ui/SettingsPanel.h"

#include "engine/runtime/Engine.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/Haptics.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/audio/AudioController.h"
#include "framework/data/DataLoader.h"
#include "framework/save/Database.h"
#include "framework/save/PlayerData.h"
#include "framework/ui/YesNoPanel.h"

#include <limits>
#include <string>

namespace tf {

namespace {

// Any volume above the smallest positive float counts as on: 0.01 shows the switch on, 0 shows it
// off.
bool Audible(float volume) {
    return volume > std::numeric_limits<float>::denorm_min();
}

// The question in the player's language; the English text where the sheet has none.
std::string Worded(const char* key, const char* english) {
    return DataLoader::Instance().LocalizedOr(key, english);
}

} // namespace

namespace {
struct ProgressResetEvent {
    engine::Event<> event;
};
} // namespace

// The event is held by the current engine, not by a panel, so it can be reached without a settings
// panel.
engine::Event<>& SettingsPanel::onResetProgress() {
    return engine::Engine::Current().Owned<ProgressResetEvent>().event;
}

// Without an audio controller the volumes keep their default of 1 and both sound switches show on.
// Vibration is on until a choice has been saved. The switches are set without notifying, so
// loading the state does not write it back.
void SettingsPanel::InitPanel() {
    if (AudioController* audio = AudioController::Instance()) audioVolumes = audio->GetAudioVolumes();
    if (SoundEffectsToggle) SoundEffectsToggle->SetIsOnWithoutNotify(Audible(audioVolumes.x));
    if (MusicToggle) MusicToggle->SetIsOnWithoutNotify(Audible(audioVolumes.y));
    bool vibration = Database::Instance().GetData(kVibrationKey, true);
    engine::Haptics::SetEnabled(vibration);
    if (VibrationToggle) VibrationToggle->SetIsOnWithoutNotify(vibration);

    if (MusicToggle) MusicToggle->onValueChanged.Add(this, [this](bool on) { OnMusicToggle(on); });
    if (SoundEffectsToggle)
        SoundEffectsToggle->onValueChanged.Add(this, [this](bool on) { OnSoundEffectsToggle(on); });
    if (VibrationToggle)
        VibrationToggle->onValueChanged.Add(this, [this](bool on) { OnVibrationToggle(on); });
    if (SettingsHUDButton) SettingsHUDButton->onClick.Add(this, [this] { Display(); });
    if (SettingsCloseButton) SettingsCloseButton->onClick.Add(this, [this] { Close(); });
    if (DeleteDataButton) DeleteDataButton->onClick.Add(this, [this] { OnDeleteData(); });
    Close();
}

void SettingsPanel::Start() {
    if (AudioController* audio = AudioController::Instance()) audio->InitAudioVolumes();
}

// Both volumes go out together, so the effects value kept in audioVolumes is sent unchanged: music
// on with effects off sends 0 and 1.
void SettingsPanel::OnMusicToggle(bool on) {
    audioVolumes.y = on ? 1 : 0;
    if (AudioController* audio = AudioController::Instance())
        audio->SetAudioVolume(audioVolumes.x, audioVolumes.y);
}

void SettingsPanel::OnSoundEffectsToggle(bool on) {
    audioVolumes.x = on ? 1 : 0;
    if (AudioController* audio = AudioController::Instance())
        audio->SetAudioVolume(audioVolumes.x, audioVolumes.y);
}

void SettingsPanel::OnVibrationToggle(bool on) {
    engine::Haptics::SetEnabled(on);
    Database::Instance().SetData(kVibrationKey, on, true);
}

void SettingsPanel::OnDeleteData() {
    YesNoPanel* question = YesNoPanel::Instance();
    if (!question) {
        engine::Log::Error("The reset needs a yes/no panel in the scene");
        return;
    }
    // The answer can come after this panel is gone, so the callback holds a handle and checks it
    // before use.
    engine::Ref<SettingsPanel> self(this);
    question->Show(
        Worded("UI.AreYouSure", "Are you sure?"),
        Worded("UI.ResetWarning", "Your save file will be deleted and the progress reset!"),
        [self] {
            if (self) self->StartRoutine(self->AskLastChance());
        },
        nullptr);
}

engine::Routine SettingsPanel::AskLastChance() {
    // Waiting a frame lets the first question's callback return before the same panel is shown
    // again.
    co_await engine::NextFrame();
    if (YesNoPanel* question = YesNoPanel::Instance())
        question->Show(
            Worded("UI.LastChance", "Last Chance!"),
            Worded("UI.ResetLastQuestion", "Do you want all your progress reset ?"), [] { ResetProgress(); },
            nullptr);
}

// Listeners run first, while the saved data is still there, and the quit is requested only after
// the reset.
void SettingsPanel::ResetProgress() {
    onResetProgress().Raise();
    // Deleting the data takes the player's consent back: the next start asks again.
    AnalyticsManager::Instance().SetConsent(false);
    engine::AdMediation::Current().SetHasUserConsent(false);
    engine::AdMediation::Current().SetDoNotSell(true);
    Database::Instance().ForceResetSave();
    PlayerData::Save();
    PlayerData::SetSave(false);
    engine::Engine::Current().RequestQuit();
}

} // namespace tf
