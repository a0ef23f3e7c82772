#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "framework/ui/GamePanelController.h"

namespace tf {

// The match's pause: its button at the bottom left (or the platform's back: Escape, a phone's back
// button) stops the game clock and offers to resume, to open the settings, or to leave the match,
// which after a question counts as a defeat. Back again resumes.
class PausePanel : public GamePanelController<PausePanel> {
public:
    engine::Ref<engine::Button> PauseButton; // on the screen while the panel is closed
    engine::Ref<engine::Button> ResumeButton;
    engine::Ref<engine::Button> SettingsButton;
    engine::Ref<engine::Button> LeaveButton;

    // Whether the match may be paused now: it is under way and no other panel is up.
    bool CanPause() const;
    void Update() override;
    void OnDestroy() override;

protected:
    void InitPanel() override;
    void DisplayInternal() override;
    void CloseInternal() override;

private:
    void OnLeave();
    void Leave();

    float pausedTimeScale = 1;
    bool holdsClock = false;
    engine::ScopedConnection pauseClick, resumeClick, settingsClick, leaveClick;
};

} // namespace tf
