#pragma once

#include "engine/core/Component.h"
#include "engine/render/ParticleEmitter.h"
#include "framework/core/AutoDestroyController.h"

#include <vector>

namespace tf {

// Destroys its object, or switches it off for a pool, a while after it starts, in real time so a
// paused game still clears its effects. Stepped by the AutoDestroyController.
class AutoDestroy : public engine::Component {
public:
    bool checkForParticles = true;
    bool autoStart = true;
    bool disableInsteadOfDestroy = false;
    bool destroyWhenOffScreen = false;
    bool startWhenVisible = false;
    bool unparentIfDisabled = true;
    float destroyAfter = 0;

    // Restarts the countdown at once.
    void ResetAutoDestroy();
    // Stops the countdown and rewinds it.
    void Stop();
    // Plays or stops every particle effect gathered when created.
    void SetParticleSystems(bool enable);
    // Remaining share of the countdown, 1 at the start.
    float GetTimerPerc() const;
    float GetCurrentTimer() const { return currentTimer; }

    // One frame of the countdown; the controller calls it.
    void Step(float unscaledDeltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartCountdown();
    void Finish(float dt);
    // Whether the object's position lies in the main camera's view, with a margin of 0.1 on each side;
    // without a camera nothing is in view.
    bool IsInView(float minDepth) const;

    engine::Ref<AutoDestroyController> controller;
    std::vector<engine::Ref<engine::ParticleEmitter>> particleSystems;
    bool execute = false;
    bool destroy = false;
    float maxParticleDuration = -1;
    float currentTimer = 0;
    float particleWait = 0;
};

} // namespace tf
