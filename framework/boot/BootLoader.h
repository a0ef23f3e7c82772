#pragma once

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace tf {

// The component of the boot scene, the first scene of a run: it waits for the player's consent on the
// scene's consent panel, starts the services, migrates the save from older versions and then opens the
// intro story on the very first start, else the last played scene, else the scene after the boot
// scene in the build order. A boot scene without a consent panel asks nothing and starts the services
// only when the consent is already held.
class BootLoader : public engine::Component {
public:
    static constexpr const char* IntroStoryLoadedKey = "intro_story_loaded";
    static constexpr const char* IntroScene = "Game_Intro";
    static constexpr int TargetFrameRate = 60;

    // The consent panel's accept action.
    void AllowSceneLoad() { loadScene = true; }
    void TryLoadIntroStory();
    void LoadNextScene();

    void Awake() override;
    void Start() override;

private:
    engine::Routine Boot();

    bool loadScene = false;
};

} // namespace tf
