/*
 * Counts down to the next play and, after each one, restarts the countdown with the length of the
 * clip just started.
 */
#include "framework/audio/BackgroundAudio.h"

#include "engine/time/Time.h"
#include "framework/audio/AudioController.h"

#include <limits>

namespace tf {

void BackgroundAudio::Start() {
    // Adds to the initial 0.1, so a StartDelay of 2 makes the first play fall due after 3.1 s.
    elapseTimeBackground += StartDelay + 1;
}

void BackgroundAudio::Update() {
    if (elapseTimeBackground <= 0) return;
    elapseTimeBackground -= engine::Time::DeltaTime();
    if (elapseTimeBackground < 0) Play();
}

void BackgroundAudio::Play() {
    AudioController* controller = AudioController::Instance();
    AudioClipPoolItem* item = controller ? controller->Play2DAudioClip(SFX, false) : nullptr;
    // Subtracting a frame time from the largest float leaves it unchanged, so that countdown does
    // not run out.
    if (!item) {
        // Nothing to play: stop trying for good.
        elapseTimeBackground = std::numeric_limits<float>::max();
        return;
    }
    engine::AudioSource& source = *item->audioSource;
    elapseTimeBackground = source.clip->Length();
    // Playing routed the source to the effects group; this moves it under the music volume.
    source.outputAudioMixerGroup = controller->BackgrundAudioMixerGroup;
}

} // namespace tf
