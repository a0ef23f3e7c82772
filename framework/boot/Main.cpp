/*
 * Runs the upkeep of a game scene: services, saving, play-time counters and save notices. Awake
 * hooks the application's pause and quit events, Update advances the counters and shows waiting
 * notices, and OnDestroy unhooks the events again. A notice stays at the front of SaveNotices
 * until its panel callback dismisses it, so Update keeps finding it until then.
 */
#include "framework/boot/Main.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/boot/Services.h"
#include "framework/core/SceneAttachment.h"
#include "framework/save/GamePlaytimeController.h"
#include "framework/save/PlayerData.h"
#include "framework/save/SaveNotices.h"
#include "framework/services/NotificationsManager.h"
#include "framework/ui/LoadingScreen.h"
#include "framework/ui/PanelLayouts.h"

namespace tf {

namespace {
constexpr int kTargetFrameRate = 60;
// In front of the scene's own panels, behind the loading screen.
constexpr int kNoticeCanvasOrder = 900;

// A scene without a confirmation panel gets one on a canvas of its own, built only when a notice
// needs it.
ConfirmationPanel* NoticePanel() {
    if (ConfirmationPanel* panel = ConfirmationPanel::Instance()) return panel;
    auto* object = engine::GameObject::Create("NoticeCanvas");
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kNoticeCanvasOrder;
    return PanelLayouts::BuildConfirmationPanel(*canvas);
}
} // namespace

void Main::Awake() {
    if (Services::HasConsent()) Services::Start();
    pauseListener = SceneAttachment::ListenPause(OnPause);
    quitListener = SceneAttachment::ListenQuit([] { PlayerData::Save(); });
    NotificationsManager::Instance().InitLocal();
    PlayerData::SetLevelId(LevelId);
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
}

void Main::OnPause(bool paused) {
    auto& notifications = NotificationsManager::Instance();
    paused ? notifications.OnPauseScheduleLocal() : notifications.ResetLocal();
    // Pause and resume alike: what the player did so far must survive the app being killed.
    PlayerData::Save();
    if (!paused && Services::HasConsent()) AnalyticsManager::InitAttribution();
}

void Main::Start() {
    if (LoadingScreen* cover = LoadingScreen::Instance()) cover->Fade(false, nullptr, FadeOutTime, 0);
}

void Main::Update() {
    PlayerData::AddToAdFreeGameTime(engine::Time::DeltaTime());
    GamePlaytimeController::Instance().Update();
    if (SaveNotices::HasPending()) ShowSaveNotice();
}

void Main::ShowSaveNotice() {
    ConfirmationPanel* panel = NoticePanel();
    // An open panel is left alone, whatever it shows; the notice is still pending, so Update calls
    // here again next frame.
    if (!panel || panel->IsOpen()) return; // the next one once this one is read
    auto notice = SaveNotices::Front();
    panel->Show(notice->Title, notice->Text, [] { SaveNotices::Dismiss(); });
}

void Main::OnDestroy() {
    // Each Main connects its own pair in Awake, so it removes exactly that pair and leaves another
    // scene's alone.
    SceneAttachment::RemovePause(pauseListener);
    SceneAttachment::RemoveQuit(quitListener);
}

} // namespace tf
