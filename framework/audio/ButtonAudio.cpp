/*
 * Plays a button's sounds through the AudioController at normal pitch, and stays silent when there
 * is no controller or the id is empty or not configured.
 */
#include "framework/audio/ButtonAudio.h"

#include "framework/audio/AudioController.h"

namespace tf {

namespace {

void Play(const std::string& id) {
    if (AudioController* controller = AudioController::Instance()) controller->Play2DAudioClip(id, false);
}

} // namespace

void ButtonAudio::OnPress() const {
    Play(onPressAudioId);
}

void ButtonAudio::OnHoverEnter() const {
    Play(onHoverEnterAudioId);
}

} // namespace tf
