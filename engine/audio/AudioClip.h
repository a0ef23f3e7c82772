#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tf::engine {

// A sound held in memory as mono samples in [-1, 1].
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate)
        : name(std::move(name)), samples(std::move(samples)),
          sampleRate(sampleRate > 0 ? sampleRate : kSampleRate) {}

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    const std::vector<float>& Samples() const { return samples; }
    // Seconds at pitch 1.
    float Length() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }

private:
    std::string name;
    std::vector<float> samples;
    int sampleRate;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace tf::engine
