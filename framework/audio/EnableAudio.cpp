/*
 * Plays one sound with a slightly varied pitch in the first LateUpdate after the object is
 * enabled, clearing the flag first so that it does not repeat.
 */
#include "framework/audio/EnableAudio.h"

#include "framework/audio/AudioController.h"

namespace tf {

void EnableAudio::LateUpdate() {
    if (!executeNextFrame) return;
    executeNextFrame = false;
    if (SFX.empty()) return;
    if (AudioController* controller = AudioController::Instance()) controller->Play2DAudioClip(SFX, true);
}

} // namespace tf
