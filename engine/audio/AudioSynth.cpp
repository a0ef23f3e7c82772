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

// Pitch glide and decay advance by a constant factor per sample, which keeps exp() out of the loop.
void RenderTone(const Tone& t, std::vector<float>& out, bool loop, Random& noise) {
    if (out.empty() || t.duration <= 0) return;
    auto first = static_cast<size_t>(std::lround(std::max(0.0f, t.start) * kRate));
    auto count = static_cast<size_t>(t.duration * kRate);
    float alpha = t.lowPass > 0 ? 1 - std::exp(-kTwoPi * t.lowPass / kRate) : 1;
    float glideStep =
        t.endFrequency > 0 ? std::pow(t.endFrequency / t.frequency, 1 / (t.duration * kRate)) : 1;
    float decayStep = t.decay > 0 ? std::exp(-1 / (t.decay * kRate)) : 1;
    float release = std::min(0.01f, t.duration * 0.3f);
    float frequency = t.frequency, decayed = 1, phase = 0, filtered = 0;
    if (!loop) count = std::min(count, out.size() > first ? out.size() - first : 0);
    float time = 0;
    for (size_t i = 0, at = first % out.size(); i < count; ++i, time += 1 / kRate) {
        if (at == out.size()) at = 0;
        float level = 1;
        if (time < t.attack) {
            level = time / t.attack;
        } else {
            level = decayed;
            decayed *= decayStep;
        }
        if (float remaining = t.duration - time; remaining < release)
            level *= std::max(0.0f, remaining / release);

        float f = frequency;
        if (t.vibrato > 0) f *= std::exp2(t.vibrato / 12 * std::sin(kTwoPi * 5.5f * time));
        frequency *= glideStep;
        phase += f / kRate;
        if (phase >= 1) phase -= 1;
        filtered += alpha * (Oscillate(t.wave, phase, noise) - filtered);
        out[at++] += filtered * level * t.volume;
    }
}

} // namespace

float AudioSynth::NoteFrequency(int midi) {
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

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
