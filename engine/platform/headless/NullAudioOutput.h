#pragma once

#include "engine/audio/AudioOutput.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace tf::engine {

// The output of runs without a sound card: voices start, mix and stop as on a card, but sound
// nowhere. Each start is counted by clip name, so a test can tell a sound that played from one that
// was only asked for.
class NullAudioOutput final : public AudioOutput {
public:
    VoiceId Play(const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetMix(VoiceId voice, float gain, float pan) override;
    bool IsSounding(VoiceId voice) const override;

    // Voices started since the output opened: all of them, or those of one clip.
    int StartCount() const { return starts; }
    int StartCount(const std::string& clip) const;
    // The loudest gain among the voices sounding now; 0 is silence.
    float LoudestGain() const;

private:
    struct Voice {
        uint32_t serial = 0; // 0 while the slot is free
        float gain = 0;
    };
    Voice* Find(VoiceId voice);

    std::vector<Voice> voices;
    std::unordered_map<std::string, int> startsByClip;
    int starts = 0;
    uint32_t nextSerial = 0;
};

} // namespace tf::engine
