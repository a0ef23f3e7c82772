/*
 * Turns a list of tones into a clip. Render() fixes the length at once but leaves the mixing to a
 * maker that the clip runs on first use. That maker adds each tone into one buffer, through a loop
 * compiled separately for each waveform, and finally scales the whole buffer to the requested
 * peak.
 */
#include "engine/audio/AudioSynth.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tf::engine {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);

template <Waveform W>
float Oscillate(float phase, Random& noise) {
    if constexpr (W == Waveform::Sine) return std::sin(kTwoPi * phase);
    // Runs from 1 at phase 0 down to -1 at 0.5 and back up to 1.
    if constexpr (W == Waveform::Triangle) return 4 * std::fabs(phase - 0.5f) - 1;
    if constexpr (W == Waveform::Square) return phase < 0.5f ? 1.0f : -1.0f;
    if constexpr (W == Waveform::Saw) return 2 * phase - 1;
    if constexpr (W == Waveform::Noise) return noise.Value() * 2 - 1;
    return 0;
}

// The vibrato's slow swing is worked out once per block of samples, far finer than the ear follows.
constexpr size_t kVibratoBlock = 32;

// Pitch glide and decay advance by a constant factor per sample, and the attack and release by a
// constant step, which keeps exp() and divisions out of the loop; the waveform is chosen once per
// tone, not per sample.
template <Waveform W>
void RenderTone(const Tone& t, std::vector<float>& out, bool loop, Random& noise) {
    if (out.empty() || t.duration <= 0) return;
    auto first = static_cast<size_t>(std::lround(std::max(0.0f, t.start) * kRate));
    auto count = static_cast<size_t>(t.duration * kRate);
    // Without looping, a tone is cut at the end of the buffer, and one starting beyond it gets no
    // samples.
    if (!loop) count = std::min(count, out.size() > first ? out.size() - first : 0);
    // Weight of the newest sample in the filter: 1000 Hz gives about 0.13, while 1 lets the
    // oscillator through unchanged.
    const float alpha = t.lowPass > 0 ? 1 - std::exp(-kTwoPi * t.lowPass / kRate) : 1;
    const float glideStep =
        t.endFrequency > 0 ? std::pow(t.endFrequency / t.frequency, 1 / (t.duration * kRate)) : 1;
    // A decay of 0.1 s brings the level down to about 0.37 after 4410 samples.
    const float decayStep = t.decay > 0 ? std::exp(-1 / (t.decay * kRate)) : 1;
    const auto attackEnd = static_cast<size_t>(std::max(0.0f, t.attack) * kRate);
    const float attackStep = attackEnd > 0 ? 1 / (t.attack * kRate) : 1;
    // The fade takes 10 ms, or 30% of the tone when that is shorter: 6 ms for a tone of 20 ms.
    const float release = std::min(0.01f, t.duration * 0.3f);
    const auto releaseSamples = static_cast<size_t>(release * kRate);
    // Counted back from the already shortened count, so a tone cut by the buffer's end still fades
    // out.
    const size_t releaseStart = count > releaseSamples ? count - releaseSamples : 0;
    const float releaseStep = releaseSamples > 0 ? 1 / (release * kRate) : 1;

    float frequency = t.frequency, decayed = 1, rising = 0, phase = 0, filtered = 0, swing = 1;
    float* samples = out.data();
    for (size_t i = 0, at = first % out.size(); i < count; ++i, ++at) {
        if (at == out.size()) at = 0;
        // The decay factor stays at 1 during the attack and starts to fall only afterwards.
        float level = i < attackEnd ? rising : decayed;
        if (i < attackEnd)
            rising += attackStep;
        else
            decayed *= decayStep;
        if (i >= releaseStart) level *= std::max(0.0f, static_cast<float>(count - i) * releaseStep);
        if (t.vibrato > 0 && i % kVibratoBlock == 0)
            swing = std::exp2(t.vibrato / 12 * std::sin(kTwoPi * 5.5f * static_cast<float>(i) / kRate));
        phase += frequency * swing / kRate;
        frequency *= glideStep;
        if (phase >= 1) phase -= 1;
        filtered += alpha * (Oscillate<W>(phase, noise) - filtered);
        // Added rather than assigned, since tones may overlap and a looping tail may wrap onto
        // earlier samples.
        samples[at] += filtered * level * t.volume;
    }
}

void RenderTone(const Tone& t, std::vector<float>& out, bool loop, Random& noise) {
    switch (t.wave) {
    case Waveform::Sine:
        return RenderTone<Waveform::Sine>(t, out, loop, noise);
    case Waveform::Triangle:
        return RenderTone<Waveform::Triangle>(t, out, loop, noise);
    case Waveform::Square:
        return RenderTone<Waveform::Square>(t, out, loop, noise);
    case Waveform::Saw:
        return RenderTone<Waveform::Saw>(t, out, loop, noise);
    case Waveform::Noise:
        return RenderTone<Waveform::Noise>(t, out, loop, noise);
    }
}

} // namespace

float AudioSynth::NoteFrequency(int midi) {
    // Twelve notes double the frequency, so 81 gives 880 Hz.
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

void AudioSynth::Add(const Tone& tone) {
    tones.push_back(tone);
}

AudioClipPtr AudioSynth::Render(const std::string& name, float peak, float seconds, bool loop) const {
    float length = seconds;
    // Takes the latest end among the tones, whatever order they were added in.
    if (length <= 0)
        for (const Tone& t : tones)
            length = std::max(length, t.start + t.duration);
    auto count = static_cast<size_t>(std::ceil(length * kRate));
    // The maker owns a copy of the tones, so it can run after this synth is gone or has been given
    // more.
    return std::make_shared<AudioClip>(name, count, [tones = tones, count, peak, loop] {
        std::vector<float> samples(count);
        // One generator serves the tones in turn, so adding a noise tone also changes the noise of
        // those after it.
        Random noise(0x7ac4f0);
        for (const Tone& t : tones)
            RenderTone(t, samples, loop, noise);
        float loudest = 0;
        for (float s : samples)
            loudest = std::max(loudest, std::fabs(s));
        // A silent buffer is left alone, which avoids dividing by zero. With a loudest sample of 2
        // and a peak of 0.5, everything is multiplied by 0.25.
        if (loudest > 0)
            for (float& s : samples)
                s *= peak / loudest;
        return samples;
    });
}

} // namespace tf::engine
