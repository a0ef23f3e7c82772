/*
 * Manages a tree of volume groups under one master and looks up exposed volumes by name. Levels
 * are stored in decibels and turned into linear gain only when asked for.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace tf::engine {

AudioMixer::AudioMixer() {
    groups.push_back(std::make_unique<AudioMixerGroup>(AudioMixerGroup{"Master"}));
}

AudioMixerGroup& AudioMixer::AddGroup(const std::string& name, const std::string& exposedVolume) {
    AudioMixerGroup* group = FindGroup(name);
    if (!group) {
        // Each group has its own allocation, so the pointers held by parents and parameters stay
        // valid when the vector grows.
        groups.push_back(std::make_unique<AudioMixerGroup>(AudioMixerGroup{name, &Master()}));
        group = groups.back().get();
    }
    if (!exposedVolume.empty()) parameters[exposedVolume] = group;
    return *group;
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (auto& g : groups)
        if (g->name == name) return g.get();
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& parameter, float db) {
    auto found = parameters.find(parameter);
    if (found == parameters.end()) return false;
    // Written so that NaN lands on silence too.
    found->second->volumeDb = db > kSilentDb ? (db < kMaxDb ? db : kMaxDb) : kSilentDb;
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& db) const {
    auto found = parameters.find(parameter);
    if (found == parameters.end()) return false;
    db = found->second->volumeDb;
    return true;
}

float AudioMixer::Gain(const AudioMixerGroup* group) const {
    float gain = 1;
    // Multiplying gains equals adding decibels: -20 dB under a master at -20 dB gives 0.1 * 0.1 =
    // 0.01, or -40 dB.
    for (const AudioMixerGroup* g = group ? group : groups.front().get(); g; g = g->parent)
        gain *= DbToGain(g->volumeDb);
    return gain;
}

float AudioMixer::DbToGain(float db) {
    // The formula alone would still give 0.0001 at -80 dB, hence the explicit zero.
    return db <= kSilentDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

} // namespace tf::engine
