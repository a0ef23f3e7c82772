#include "framework/audio/AudioPoolReturner.h"

#include "framework/audio/AudioController.h"

namespace tf {

engine::Ref<AudioController>& AudioPoolReturner::Controller() {
    static engine::Ref<AudioController> controller;
    return controller;
}

void AudioPoolReturner::Awake() {
    Controller() = AudioController::Instance();
}

void AudioPoolReturner::OnDisable() {
    if (AudioController* controller = Controller().Get(); controller && audioClipPoolItem)
        controller->ReturnToPool(audioClipPoolItem);
}

} // namespace tf
