/*
 * Counts down on an object, then destroys it or switches it off for reuse. Step works on two
 * flags: with neither set the component is idle, execute means the timer runs, and destroy means
 * it has run out and Finish may still wait for particles or for the object to leave the view. The
 * controller steps it between OnEnable and OnDisable.
 */
#include "framework/core/AutoDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace tf {

using engine::ParticleEmitter;

void AutoDestroy::Awake() {
    // Read once, here, so the flag must be set before the component wakes. Without emitters the
    // longest duration stays at -1 and Finish does not wait.
    if (!checkForParticles) return;
    for (auto* emitter : GetGameObject().GetComponentsInChildren<ParticleEmitter>(true)) {
        particleSystems.emplace_back(emitter);
        maxParticleDuration = std::max(maxParticleDuration, emitter->LongestLifetime());
    }
}

void AutoDestroy::OnEnable() {
    auto& c = AutoDestroyController::Get();
    c.Register(*this);
    controller = &c;
}

void AutoDestroy::OnDisable() {
    // Uses the kept reference because Get would create a new controller if the old one were
    // already gone.
    if (auto* c = controller.Get()) c->Unregister(*this);
    controller.Reset();
}

void AutoDestroy::Step(float dt) {
    if (autoStart && !execute && !destroy) {
        // A pooled object is being reused: its effects play again.
        if (disableInsteadOfDestroy) SetParticleSystems(true);
        if (!startWhenVisible || IsInView(-0.1f)) StartCountdown();
    }
    if (execute) {
        currentTimer -= dt;
        // A countdown started above takes its first dt in the same step: with destroyAfter 0 and a
        // dt of 0.02 it runs out at once, and Finish begins on the next step.
        if (currentTimer < 0) {
            execute = false;
            destroy = true;
            SetParticleSystems(false);
        }
    } else if (destroy) {
        Finish(dt);
    }
}

void AutoDestroy::Finish(float dt) {
    if (particleWait > 0) {
        particleWait -= dt;
        return;
    }
    if (destroyWhenOffScreen) {
        if (IsInView(0)) return;
        destroyWhenOffScreen = false;
    }
    if (!disableInsteadOfDestroy) {
        engine::Destroy(&GetGameObject());
        return;
    }
    GetGameObject().SetActive(false);
    if (unparentIfDisabled) GetTransform().SetParent(nullptr);
    currentTimer = destroyAfter;
    execute = false;
    // With both flags cleared the component is idle again, so under autoStart its next step after
    // being switched back on can begin a new countdown.
    destroy = false;
}

void AutoDestroy::StartCountdown() {
    execute = true;
    destroy = false;
    currentTimer = destroyAfter;
    particleWait = maxParticleDuration;
}

void AutoDestroy::ResetAutoDestroy() {
    StartCountdown();
}

void AutoDestroy::Stop() {
    execute = false;
    destroy = false;
    currentTimer = destroyAfter;
}

void AutoDestroy::SetParticleSystems(bool enable) {
    for (auto& ref : particleSystems)
        if (ParticleEmitter* emitter = ref.Get()) enable ? emitter->Play() : emitter->Stop();
}

float AutoDestroy::GetTimerPerc() const {
    return destroyAfter > 0 ? currentTimer / destroyAfter : 0;
}

bool AutoDestroy::IsInView(float minDepth) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    engine::Vec3 v = camera->WorldToViewportPoint(GetTransform().Position());
    return v.z > minDepth && v.x > -0.1f && v.x < 1.1f && v.y > -0.1f && v.y < 1.1f;
}

} // namespace tf
