/*
 * Runs one cover fade at a time on a single value counted in fade lengths, not seconds. Fade and
 * FadeAd both start in Begin, which resets the value and the clock; Update then moves the value in
 * real time, ShowAlpha turns it into opacity, and the end of the run releases the callback.
 */
#include "framework/ui/LoadingScreen.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <limits>

namespace tf {

void LoadingScreen::AwakeSingleton() {
    if (!Container) {
        engine::Log::Error("The loading screen has no container");
        return;
    }
    canvasGroup = Container->GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = Container->AddComponent<engine::CanvasGroup>();
    Container->SetActive(false);
}

void LoadingScreen::FadeInThen(std::function<void()> callback, float time, float fadeinDelay) {
    if (LoadingScreen* cover = Instance())
        cover->Fade(true, std::move(callback), time, fadeinDelay);
    else if (callback)
        callback();
}

void LoadingScreen::Fade(bool in, std::function<void()> done, float seconds, float delay) {
    Begin(in, std::move(done), seconds, delay, false);
}

void LoadingScreen::FadeAd(bool in, std::function<void()> done, float seconds, float delay) {
    if (execute) return;
    Begin(in, std::move(done), seconds, delay, true);
}

// A callback still waiting from an earlier fade is overwritten here and never called.
void LoadingScreen::Begin(bool in, std::function<void()> done, float seconds, float delay, bool ad) {
    if (!Container) return;
    Container->SetActive(true);
    callback = std::move(done);
    fadeIn = in;
    time = seconds;
    fadeinDelay = in ? delay : 0;
    currentValue = in ? 0 : 1;
    execute = true;
    if (NormalContainer) NormalContainer->SetActive(!ad);
    if (AdContainer) AdContainer->SetActive(ad);
    lastTime = engine::Time::UnscaledTime();
    ShowAlpha();
}

void LoadingScreen::ShowAlpha() {
    // The value runs past 1 during the hold and can fall below 0 on the last step.
    if (canvasGroup) canvasGroup->alpha = std::clamp(currentValue, 0.0f, 1.0f);
}

void LoadingScreen::Update() {
    if (!execute) return;
    double now = engine::Time::UnscaledTime();
    auto elapsed = static_cast<float>(now - lastTime);
    // Stepped no more often than the physics step, in real time, so the game's time scale is no matter.
    if (elapsed <= engine::Time::FixedDeltaTime()) return;
    // With time 0.5 and fadeinDelay 1 a fade-in ends once the value passes 2, after about 1
    // second; a fade-out starts at 1 and ends at 0.
    currentValue += (fadeIn ? 1 : -1) * elapsed / time;
    ShowAlpha();
    lastTime = now;
    constexpr float kTiny = std::numeric_limits<float>::denorm_min();
    if (currentValue >= kTiny && currentValue <= 1 + kTiny + fadeinDelay) return;
    // The state is cleared and the callback moved out before the call, so a callback that starts a
    // new fade does not have it wiped.
    execute = false;
    if (!fadeIn && Container) Container->SetActive(false);
    auto done = std::move(callback);
    callback = nullptr;
    if (done) done();
}

} // namespace tf
