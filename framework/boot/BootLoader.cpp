#include "framework/boot/BootLoader.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "framework/boot/Services.h"
#include "framework/boot/UpdateMigrationController.h"
#include "framework/save/Database.h"
#include "framework/save/PlayerData.h"
#include "framework/services/NotificationsManager.h"
#include "framework/ui/GDPRPanel.h"

namespace tf {

void BootLoader::Awake() {
    engine::Time::SetTargetFrameRate(TargetFrameRate);
    NotificationsManager::Instance().InitLocal();
}

void BootLoader::Start() {
    StartRoutine(Boot());
}

engine::Routine BootLoader::Boot() {
    co_await engine::EndOfFrame();
    if (GDPRPanel* consent = GDPRPanel::Instance()) {
        consent->Open([this] { AllowSceneLoad(); });
        // Until the player accepts, nothing starts and no scene opens.
        co_await engine::WaitUntil([this] { return loadScene; });
        Services::GiveConsent();
    }
    if (Services::HasConsent()) Services::Start();
    UpdateMigrationController::Migrate();
    co_await engine::EndOfFrame();
    TryLoadIntroStory();
}

void BootLoader::TryLoadIntroStory() {
    auto& database = Database::Instance();
    if (database.GetData(IntroStoryLoadedKey, false)) {
        LoadNextScene();
        return;
    }
    // The save file itself is written by the next scene that saves.
    database.SetData(IntroStoryLoadedKey, true, true);
    engine::Engine::Current().scenes.LoadScene(IntroScene);
}

void BootLoader::LoadNextScene() {
    auto& scenes = engine::Engine::Current().scenes;
    std::string last = PlayerData::GetLastPlayedScene();
    if (!last.empty() && scenes.Has(last)) {
        scenes.LoadScene(last);
        return;
    }
    // A saved scene that this build no longer has would leave the game on the boot scene for good.
    if (!last.empty()) engine::Log::Warning("The last played scene '{}' is gone; opening the next one", last);
    scenes.LoadScene(scenes.ActiveSceneIndex() + 1);
}

} // namespace tf
