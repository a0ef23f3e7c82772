#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

namespace tf::engine {

struct AudioMixerGroup;
class AudioSystem;

// Plays one clip at a time from its object's position. Playback is tracked whether or not a sound
// card is there, so the game (and its tests) see the same thing either way.
class AudioSource : public Component {
public:
    static constexpr int kLowestPriority = 256;

    AudioClipPtr clip;
    AudioMixerGroup* outputAudioMixerGroup = nullptr; // the master bus when empty
    float volume = 1;
    float pitch = 1;
    float spatialBlend = 0; // 0 plays flat, 1 is placed in the world by its position
    int priority = 128;     // 0 matters most
    bool loop = false;

    // Starts the clip from its beginning, also when it was already playing.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    // Seconds into the clip.
    float Time() const { return time; }

    void OnDisable() override { Stop(); }

private:
    friend class AudioSystem;

    AudioSystem* system = nullptr;
    VoiceId voice;
    float time = 0;
    bool playing = false;
};

} // namespace tf::engine
