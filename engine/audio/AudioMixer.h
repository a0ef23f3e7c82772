#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tf::engine {

// A bus that sources play into; its level in decibels adds to its parent's.
struct AudioMixerGroup {
    std::string name;
    AudioMixerGroup* parent = nullptr;
    float volumeDb = 0;
};

// Groups under a master bus, with some group volumes exposed as named parameters in decibels.
class AudioMixer {
public:
    static constexpr float kSilentDb = -80;
    static constexpr float kMaxDb = 20;

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioMixerGroup& Master() { return *groups.front(); }
    // The group of that name under the master bus, made when missing. A non-empty parameter name
    // exposes its volume.
    AudioMixerGroup& AddGroup(const std::string& name, const std::string& exposedVolume = "");
    AudioMixerGroup* FindGroup(const std::string& name) const;

    // Levels are kept within [-80, 20] dB; false for a parameter nobody exposed.
    bool SetFloat(const std::string& parameter, float db);
    bool GetFloat(const std::string& parameter, float& db) const;

    // Linear gain of a group including its parents; the master bus for nullptr.
    float Gain(const AudioMixerGroup* group) const;
    // -80 dB and below is silence.
    static float DbToGain(float db);

private:
    std::vector<std::unique_ptr<AudioMixerGroup>> groups;
    std::unordered_map<std::string, AudioMixerGroup*> parameters;
};

} // namespace tf::engine
