#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/GamePanelController.h"

namespace tf {

// Sound, music and vibration switches, and the reset of all progress behind two questions.
class SettingsPanel : public GamePanelController<SettingsPanel> {
public:
    static constexpr const char* kVibrationKey = "vibration";

    engine::Ref<engine::Button> SettingsHUDButton; // opens the panel
    engine::Ref<engine::Button> SettingsCloseButton;
    engine::Ref<engine::Button> DeleteDataButton;
    engine::Ref<engine::Toggle> MusicToggle;
    engine::Ref<engine::Toggle> SoundEffectsToggle;
    engine::Ref<engine::Toggle> VibrationToggle;
    engine::Vec2 audioVolumes{1, 1}; // effects, music: 0 or 1

    // Raised as the player confirms the reset, before the save goes: the advert and analytics
    // services withdraw the player's consent here.
    static engine::Event<>& onResetProgress();

    void Start() override;

protected:
    void InitPanel() override;

private:
    void OnMusicToggle(bool on);
    void OnSoundEffectsToggle(bool on);
    void OnVibrationToggle(bool on);
    void OnDeleteData();
    engine::Routine AskLastChance();
    static void ResetProgress();
};

} // namespace tf
