#include "engine/audio/AudioSynth.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tf::engine {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);

float Oscillate(Waveform wave, float phase, Random& noise) {
    switch (wave) {
    case Waveform::Sine:
        return std::sin(kTwoPi * phase);
    case Waveform::Triangle:
        return 4 * std::fabs(phase - 0.5f) - 1;
    case Waveform::Square:
        return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::Saw:
        return 2 * phase - 1;
    case Waveform::Noise:
        return noise.Value() * 2 - 1;
    }
    return 0;
}

float Envelope(const Tone& t, float time) {
    float level = time < t.attack ? time / t.attack : 1;
    if (t.decay > 0 && time >= t.attack) level = std::exp(-(time - t.attack) / t.decay);
    float release = std::min(0.01f, t.duration * 0.3f);
    float remaining = t.duration - time;
    if (remaining < release) level *= std::max(0.0f, remaining / release);
    return level;
}

void RenderTone(const Tone& t, std::vector<float>& out, bool loop, Random& noise) {
    if (out.empty() || t.duration <= 0) return;
    auto first = static_cast<size_t>(std::lround(std::max(0.0f, t.start) * kRate));
    auto count = static_cast<size_t>(t.duration * kRate);
    float alpha = t.lowPass > 0 ? 1 - std::exp(-kTwoPi * t.lowPass / kRate) : 1;
    float glide = t.endFrequency > 0 ? std::log(t.endFrequency / t.frequency) : 0;
    float phase = 0, filtered = 0;
    for (size_t i = 0; i < count; ++i) {
        size_t at = first + i;
        if (at >= out.size()) {
            if (!loop) break;
            at %= out.size();
        }
        float time = static_cast<float>(i) / kRate;
        float frequency = t.frequency * std::exp(glide * time / t.duration);
        if (t.vibrato > 0) frequency *= std::exp2(t.vibrato / 12 * std::sin(kTwoPi * 5.5f * time));
        phase += frequency / kRate;
        phase -= std::floor(phase);
        filtered += alpha * (Oscillate(t.wave, phase, noise) - filtered);
        out[at] += filtered * Envelope(t, time) * t.volume;
    }
}

} // namespace

void AudioSynth::Add(const Tone& tone) {
    tones.push_back(tone);
}

AudioClipPtr AudioSynth::Render(const std::string& name, float peak, float seconds, bool loop) const {
    float length = seconds;
    if (length <= 0)
        for (const Tone& t : tones)
            length = std::max(length, t.start + t.duration);
    std::vector<float> samples(static_cast<size_t>(std::ceil(length * kRate)));
    Random noise(0x7ac4f0);
    for (const Tone& t : tones)
        RenderTone(t, samples, loop, noise);

    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0)
        for (float& s : samples)
            s *= peak / loudest;
    return std::make_shared<AudioClip>(name, std::move(samples));
}

} // namespace tf::engine
