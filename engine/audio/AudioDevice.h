#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tf::engine {

// One sounding clip on the device. A voice taken over by a louder request stops answering to its old id.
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

// The sound card, through SDL_mixer: a fixed set of channels, each playing one clip at a time.
class AudioDevice {
public:
    static constexpr int kChannels = 32;

    // nullptr when the platform has no sound output; the game then runs silently.
    static std::unique_ptr<AudioDevice> Open();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Priority 0 matters most, 256 least. With every channel busy the least important voice gives way
    // if it matters no more than the request; otherwise the request stays silent (an empty id).
    VoiceId Play(const AudioClip& clip, const VoiceSettings& settings);
    void Stop(VoiceId voice);
    void SetMix(VoiceId voice, float gain, float pan);
    bool IsSounding(VoiceId voice) const;

private:
    struct Voice;
    AudioDevice();
    int PickChannel(int priority);
    const Voice* Find(VoiceId voice) const;
    void ApplyMix(int channel, float gain, float pan);

    std::vector<Voice> voices;
    uint32_t nextSerial = 0;
};

} // namespace tf::engine
