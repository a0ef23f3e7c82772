#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tf::engine {

// A sound held in memory as mono samples in [-1, 1]. A synthesised clip knows its length at once
// and makes its samples on first use, so a run that never plays it, or plays it silently, never
// pays for them.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    using Maker = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);
    // `make` must give exactly `sampleCount` samples.
    AudioClip(std::string name, size_t sampleCount, Maker make, int sampleRate = kSampleRate);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    size_t SampleCount() const { return sampleCount; }
    // Made on the first call, once, whichever thread asks.
    const std::vector<float>& Samples() const;
    // Seconds at pitch 1.
    float Length() const { return static_cast<float>(sampleCount) / static_cast<float>(sampleRate); }

private:
    std::string name;
    size_t sampleCount;
    int sampleRate;
    mutable Maker make;
    mutable std::once_flag made;
    mutable std::vector<float> samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace tf::engine
