/*
 * Plays clips as numbered voices on a fixed set of SDL_mixer channels; objects come only from
 * Open, since the constructor is private, and can't be copied.
 */
#pragma once

#include "engine/audio/AudioOutput.h"

#include <memory>
#include <vector>

namespace tf::engine {

// The sound card through SDL_mixer.
class SdlAudioOutput final : public AudioOutput {
public:
    static constexpr int kChannels = 32;

    // nullptr when the platform has no sound output.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    VoiceId Play(const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetMix(VoiceId voice, float gain, float pan) override;
    bool IsSounding(VoiceId voice) const override;

private:
    // Only declared here, so the constructor and destructor, which need the complete type for the
    // vector below, must be defined where Voice is.
    struct Voice;
    SdlAudioOutput();
    int PickChannel(int priority);
    const Voice* Find(VoiceId voice) const;
    void ApplyMix(int channel, float gain, float pan);

    std::vector<Voice> voices;
    uint32_t nextSerial = 0;
};

} // namespace tf::engine
