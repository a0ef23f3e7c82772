#include "framework/boot/Main.h"

#include "engine/time/Time.h"
#include "framework/core/SceneAttachment.h"
#include "framework/save/GamePlaytimeController.h"
#include "framework/save/PlayerData.h"
#include "framework/ui/LoadingScreen.h"

namespace tf {

namespace {
constexpr int kTargetFrameRate = 60;
}

void Main::Awake() {
    // Pause and resume alike: what the player did so far must survive the app being killed.
    pauseListener = SceneAttachment::ListenPause([](bool) { PlayerData::Save(); });
    quitListener = SceneAttachment::ListenQuit([] { PlayerData::Save(); });
    PlayerData::SetLevelId(LevelId);
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
}

void Main::Start() {
    if (LoadingScreen* cover = LoadingScreen::Instance()) cover->Fade(false, nullptr, FadeOutTime, 0);
}

void Main::Update() {
    PlayerData::AddToAdFreeGameTime(engine::Time::DeltaTime());
    GamePlaytimeController::Instance().Update();
}

void Main::OnDestroy() {
    SceneAttachment::RemovePause(pauseListener);
    SceneAttachment::RemoveQuit(quitListener);
}

} // namespace tf
