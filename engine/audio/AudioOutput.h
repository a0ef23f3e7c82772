#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace tf::engine {

// One sounding clip on the output. A voice taken over by a louder request stops answering to its old id.
struct VoiceId {
    int channel = -1;
    uint32_t serial = 0;
    explicit operator bool() const { return channel >= 0; }
};

struct VoiceSettings {
    float pitch = 1;
    bool loop = false;
    int priority = 128;
    float gain = 1; // linear
    float pan = 0;  // -1 left .. 1 right
};

// The sound card seam: a fixed set of channels, each playing one clip at a time.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Priority 0 matters most, 256 least. With every channel busy the least important voice gives way
    // if it matters no more than the request; otherwise the request stays silent (an empty id).
    virtual VoiceId Play(const AudioClip& clip, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetMix(VoiceId voice, float gain, float pan) = 0;
    virtual bool IsSounding(VoiceId voice) const = 0;
};

// Where the audio system gets its output from: the platform, when the first sound plays.
class AudioOutputSource {
public:
    // nullptr when the platform has no sound output; the game then runs silently.
    virtual std::unique_ptr<AudioOutput> OpenAudioOutput() = 0;

protected:
    ~AudioOutputSource() = default;
};

} // namespace tf::engine
