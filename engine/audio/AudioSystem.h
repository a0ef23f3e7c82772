#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Context.h"
#include "engine/core/Handle.h"

#include <memory>
#include <vector>

namespace tf::engine {

class AudioSource;

// Runs the playing sources each frame on real time and feeds them to the platform's output, opened for
// the first sound: the sound card, or the headless backend's null output that counts what it gets.
class AudioSystem final : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    AudioMixer& Mixer() { return mixer; }
    bool HasDevice() const { return device != nullptr; }
    // What the platform opened; nullptr without one.
    AudioOutput* Output() { return device.get(); }
    size_t PlayingCount() const { return playing.size(); }

    void PreRender() override;

private:
    friend class AudioSource;
    void Play(AudioSource& source);
    void Stop(AudioSource& source);
    struct Listener {
        float x = 0;
        float halfWidth = 0; // half the camera's view; 0 leaves every source centred
    };
    Listener FindListener() const;
    VoiceSettings SettingsOf(const AudioSource& source, Listener listener) const;

    AudioMixer mixer;
    std::unique_ptr<AudioOutput> device;
    std::vector<Ref<AudioSource>> playing;
};

} // namespace tf::engine
