/*
 * Holds a clip's samples, either given at construction or made by the first call of Samples().
 */
#include "engine/audio/AudioClip.h"

namespace tf::engine {

namespace {

int SaneRate(int sampleRate) {
    return sampleRate > 0 ? sampleRate : AudioClip::kSampleRate;
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name(std::move(name)), sampleCount(samples.size()), sampleRate(SaneRate(sampleRate)),
      samples(std::move(samples)) {
    // Uses up the flag, so Samples() returns the given data and never calls the empty maker.
    std::call_once(made, [] {});
}

AudioClip::AudioClip(std::string name, size_t sampleCount, Maker make, int sampleRate)
    : name(std::move(name)), sampleCount(sampleCount), sampleRate(SaneRate(sampleRate)),
      make(std::move(make)) {}

const std::vector<float>& AudioClip::Samples() const {
    std::call_once(made, [this] {
        samples = make();
        samples.resize(sampleCount);
        // Frees whatever the maker captured, as it is not needed again.
        make = nullptr;
    });
    return samples;
}

} // namespace tf::engine
