#include "game/hud/PausePanel.h"

#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "framework/data/DataLoader.h"
#include "framework/ui/SceneCache.h"
#include "framework/ui/SettingsPanel.h"
#include "framework/ui/YesNoPanel.h"
#include "game/match/CombatMatchController.h"
#include "game/match/CombatScene.h"
#include "game/overlays/MatchOverlays.h"

namespace tf {

void PausePanel::InitPanel() {
    if (PauseButton) pauseClick = PauseButton->onClick.Add([this] { Display(); });
    if (ResumeButton) resumeClick = ResumeButton->onClick.Add([this] { Close(); });
    if (SettingsButton)
        settingsClick = SettingsButton->onClick.Add([] {
            if (SettingsPanel* settings = SettingsPanel::Instance()) settings->Display();
        });
    if (LeaveButton) leaveClick = LeaveButton->onClick.Add([this] { OnLeave(); });
}

bool PausePanel::CanPause() const {
    return !CombatMatchController::Instance().IsMatchOver() && !SceneCache::Instance().IsAnyPanelOpen();
}

void PausePanel::Update() {
    if (PauseButton) {
        // Not over the announcements, which take no presses anyway.
        CombatScene* scene = CombatScene::Current();
        bool shown = CanPause() && !(scene && scene->IsOverlayActive(true));
        if (PauseButton->GetGameObject().ActiveSelf() != shown) PauseButton->GetGameObject().SetActive(shown);
    }
    if (!engine::Engine::Current().input.GetBackDown()) return;
    // Back closes what is on top: the settings over the pause, else the pause itself.
    SettingsPanel* settings = SettingsPanel::Instance();
    if (settings && settings->IsOpen())
        settings->Close();
    else if (IsOpen())
        Close();
    else if (CanPause())
        Display();
}

// Everything that runs on game time stands still: units, spawners, the opponent's turn, timers.
void PausePanel::DisplayInternal() {
    if (holdsClock) return;
    holdsClock = true;
    pausedTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
}

void PausePanel::CloseInternal() {
    if (!holdsClock) return;
    holdsClock = false;
    engine::Time::SetTimeScale(pausedTimeScale);
}

void PausePanel::OnLeave() {
    YesNoPanel* question = YesNoPanel::Instance();
    if (!question) {
        Leave();
        return;
    }
    auto& texts = DataLoader::Instance();
    // Hidden behind the question, the panel still holds the clock: the match waits for the answer.
    Container->SetActive(false);
    question->Show(
        texts.GetLocalized("UI.LeaveMatch"), texts.GetLocalized("UI.LeaveMatchDescription"),
        [this] { Leave(); }, [this] { Display(); });
}

void PausePanel::Leave() {
    Close();
    // After the question the panel is hidden already, so Close above let go of nothing.
    CloseInternal();
    SceneCache::Instance().RemoveActivePanel(this);
    if (MatchOverlays* overlays = MatchOverlays::Instance()) overlays->Forfeit();
}

// A scene left while paused must not take the stopped clock into the next one.
void PausePanel::OnDestroy() {
    CloseInternal();
    GamePanelController::OnDestroy();
}

} // namespace tf
