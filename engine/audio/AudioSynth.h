#pragma once

#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace tf::engine {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// One synthesised note: an oscillator with a pitch glide, shaped by a quick attack and an
// exponential decay, faded out at its end so it never clicks.
struct Tone {
    float start = 0; // seconds into the clip
    float duration = 0.1f;
    float frequency = 440;
    float endFrequency = 0; // glides exponentially towards it; 0 holds the pitch
    float volume = 0.5f;
    Waveform wave = Waveform::Sine;
    float attack = 0.004f;
    float decay = 0;   // time constant of the fall after the attack; 0 holds the level
    float lowPass = 0; // Hz, one-pole filter on the oscillator; 0 leaves it open
    float vibrato = 0; // depth in semitones at 5.5 Hz
};

// Mixes tones into a buffer and turns it into a clip; the mixing waits for the clip's first use. Noise comes
// from its own seeded generator, so a recipe sounds the same on every run and leaves the game's random
// sequence alone.
class AudioSynth {
public:
    // The equal-tempered frequency of a MIDI note number; 69 is the A of 440 Hz.
    static float NoteFrequency(int midi);

    void Add(const Tone& tone);
    // A clip of exactly `seconds`; with `loop`, tails that run past the end wrap to the start so the
    // clip repeats without a seam. Zero seconds: as long as the last tone. The peak is scaled to `peak`.
    AudioClipPtr Render(const std::string& name, float peak, float seconds = 0, bool loop = false) const;

private:
    std::vector<Tone> tones;
};

} // namespace tf::engine
