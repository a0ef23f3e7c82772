#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/SceneSingleton.h"

#include <functional>

namespace tf {

// The cover over scene changes and adverts. Fade in (to covered) or out over `time` seconds of real
// time; a fade-in then holds the covered screen for fadeinDelay x time before it calls back, so
// Fade(true, load, 0.4, 2) covers the screen in 0.4 s and loads after 1.2 s. Each completed fade
// calls its callback once.
class LoadingScreen : public SceneSingleton<LoadingScreen> {
public:
    engine::Ref<engine::GameObject> Container;
    engine::Ref<engine::GameObject> NormalContainer; // shown for scene changes
    engine::Ref<engine::GameObject> AdContainer;     // shown around adverts

    // Replaces a fade that is running.
    void Fade(bool fadeIn, std::function<void()> callback, float time, float fadeinDelay);
    // Covers the screen with the scene's loading screen, then calls back; at once in a scene without one.
    static void FadeInThen(std::function<void()> callback, float time, float fadeinDelay);
    // The same for adverts, except that it is ignored (and never calls back) while a fade runs.
    void FadeAd(bool fadeIn, std::function<void()> callback, float time, float fadeinDelay);
    bool IsFading() const { return execute; }
    float CurrentValue() const { return currentValue; }

    void Update() override;

protected:
    void AwakeSingleton() override;

private:
    void Begin(bool fadeIn, std::function<void()> callback, float time, float fadeinDelay, bool ad);
    void ShowAlpha();

    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool execute = false;
    bool fadeIn = false;
    float currentValue = 0;
    float time = 0;
    float fadeinDelay = 0;
    std::function<void()> callback;
    double lastTime = 0;
};

} // namespace tf
