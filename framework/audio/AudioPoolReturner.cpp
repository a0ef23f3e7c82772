/*
 * Ties the disabling of a pooled source to its return to the controller found at Awake.
 */
#include "framework/audio/AudioPoolReturner.h"

#include "framework/audio/AudioController.h"

namespace tf {

void AudioPoolReturner::Awake() {
    controller = AudioController::Instance();
}

void AudioPoolReturner::OnDisable() {
    // The item is empty until CreateItem links it, so a disabling before that returns nothing.
    if (AudioController* alive = controller.Get(); alive && audioClipPoolItem)
        alive->ReturnToPool(audioClipPoolItem);
}

} // namespace tf
