/*
 * Composes two eight-bar pieces from note tables and synthesises them, with no recorded sound.
 * Menu and Combat each fill a Piece, and Render turns its tempo into seconds and lets Melody,
 * Harmony and Drums add their tones to one AudioSynth before it renders the clip. The drivingBass
 * flag changes bass and drums together, so it sets the character of the whole accompaniment.
 * Pitches are MIDI note numbers, where 12 steps make an octave.
 */
#include "game/audio/GameMusic.h"

#include "engine/audio/AudioSynth.h"

#include <span>

namespace tf {

using engine::AudioClipPtr;
using engine::AudioSynth;
using engine::Tone;
using engine::Waveform;

namespace {

// Both the chord tables and the clip's length depend on this, and the melodies fill steps 0 to 63,
// so a change here means rewriting the tables too.
constexpr int kBars = 8;
constexpr int kStepsPerBar = 8; // the melody is written in eighths

// A melody note: when it starts and how long it lasts, in eighths, and its MIDI note.
struct Note {
    int step;
    int length;
    int midi;
};

// A bar's harmony: the bass root and the three notes of the chord.
struct Chord {
    int root;
    int tones[3];
};

// The spans only point at the notes and chords, so the arrays must outlive the rendering; the
// constexpr tables below do.
struct Piece {
    float tempo; // beats per minute
    std::span<const Note> melody;
    // Harmony reads kBars entries without checking the size, so a shorter table would be read past
    // its end.
    std::span<const Chord> chords; // one per bar
    Waveform lead;
    float leadCutoff;
    bool drivingBass; // eighths instead of root and fifth on the beats
};

float Hz(int midi) {
    return AudioSynth::NoteFrequency(midi);
}

void Melody(AudioSynth& s, const Piece& piece, float eighth) {
    for (const Note& n : piece.melody) {
        // In the menu piece an eighth lasts 0.3 s, so the note {8, 3, 69} starts at 2.4 s and has
        // 0.9 s. It sounds for 95 percent of that, which leaves a small gap before the next note,
        // and with a length of 3 it gets vibrato and a decay of 0.55.
        float at = eighth * static_cast<float>(n.step), length = eighth * static_cast<float>(n.length);
        s.Add({.start = at,
               .duration = length * 0.95f,
               .frequency = Hz(n.midi),
               .volume = 0.34f,
               .wave = piece.lead,
               .attack = 0.012f,
               .decay = 0.25f + 0.1f * static_cast<float>(n.length),
               .lowPass = piece.leadCutoff,
               .vibrato = n.length >= 3 ? 0.12f : 0});
        // A quiet octave above gives the lead a bell-like shine.
        s.Add({.start = at,
               .duration = length * 0.6f,
               .frequency = Hz(n.midi + 12),
               .volume = 0.06f,
               .attack = 0.005f,
               .decay = 0.12f});
    }
}

void Harmony(AudioSynth& s, const Piece& piece, float bar, float eighth) {
    for (int b = 0; b < kBars; ++b) {
        const Chord& chord = piece.chords[static_cast<size_t>(b)];
        float at = bar * static_cast<float>(b);
        // The chord is held for the whole bar as a quiet pad, and its slow attack softens each
        // change of harmony.
        for (int tone : chord.tones)
            s.Add({.start = at,
                   .duration = bar,
                   .frequency = Hz(tone),
                   .volume = 0.05f,
                   .wave = Waveform::Triangle, // as soft under its filter as a sine, and quicker to make
                   .attack = 0.3f,
                   .lowPass = 900});
        for (int e = 0; e < kStepsPerBar; ++e) {
            bool onBeat = e % 2 == 0;
            if (!piece.drivingBass && !onBeat) continue;
            // The driving bass repeats the root and jumps an octave on every fourth eighth: 45,
            // 45, 45, 57. The calm one plays on the beats only, alternating the root with the
            // fifth seven semitones above: 48, 55, 48, 55.
            int note =
                piece.drivingBass ? chord.root + (e % 4 == 3 ? 12 : 0) : chord.root + (e % 4 == 2 ? 7 : 0);
            // The calm bass skips every other eighth, so a note of 1.8 eighths still ends before
            // the next one.
            s.Add({.start = at + eighth * static_cast<float>(e),
                   .duration = eighth * (piece.drivingBass ? 0.9f : 1.8f),
                   .frequency = Hz(note),
                   .volume = piece.drivingBass ? 0.3f : 0.36f,
                   .wave = piece.drivingBass ? Waveform::Saw : Waveform::Triangle,
                   .attack = 0.006f,
                   .decay = piece.drivingBass ? 0.12f : 0.35f,
                   .lowPass = piece.drivingBass ? 700.0f : 0.0f});
        }
    }
}

// The thump comes from the pitch falling from 130 to 42 Hz within 0.18 s.
void Kick(AudioSynth& s, float at) {
    s.Add({.start = at,
           .duration = 0.18f,
           .frequency = 130,
           .endFrequency = 42,
           .volume = 0.55f,
           .attack = 0.002f,
           .decay = 0.07f});
}

// A noise burst gives the rattle and a short falling tone the body; level scales both, so their
// balance holds at any loudness.
void Snare(AudioSynth& s, float at, float level) {
    s.Add({.start = at,
           .duration = 0.16f,
           .frequency = 1,
           .volume = 0.3f * level,
           .wave = Waveform::Noise,
           .attack = 0.001f,
           .decay = 0.05f,
           .lowPass = 5000});
    s.Add({.start = at,
           .duration = 0.08f,
           .frequency = 190,
           .endFrequency = 150,
           .volume = 0.22f * level,
           .wave = Waveform::Triangle,
           .attack = 0.001f,
           .decay = 0.03f});
}

// The clockwork tick: a short bright click.
void Hat(AudioSynth& s, float at, float level) {
    s.Add({.start = at,
           .duration = 0.035f,
           .frequency = 1,
           .volume = 0.12f * level,
           .wave = Waveform::Noise,
           .attack = 0.001f,
           .decay = 0.008f});
    s.Add({.start = at,
           .duration = 0.03f,
           .frequency = 3100,
           .volume = 0.04f * level,
           .attack = 0.001f,
           .decay = 0.006f});
}

void Drums(AudioSynth& s, const Piece& piece, float beat) {
    const int beats = kBars * 4;
    for (int q = 0; q < beats; ++q) {
        float at = beat * static_cast<float>(q);
        // Counting from zero, even q are beats one and three of a bar. The calm piece kicks only
        // there, the driving one on every beat; both put the snare on two and four.
        if (piece.drivingBass || q % 2 == 0) Kick(s, at);
        if (q % 2 == 1) Snare(s, at, piece.drivingBass ? 1.0f : 0.6f);
        // Four ticks to a beat are sixteenths, two are eighths. The first is the loudest, which
        // keeps the beat audible among them.
        int ticks = piece.drivingBass ? 4 : 2;
        for (int t = 0; t < ticks; ++t)
            Hat(s, at + beat * static_cast<float>(t) / static_cast<float>(ticks), t == 0 ? 1.0f : 0.6f);
    }
}

AudioClipPtr Render(const std::string& name, const Piece& piece) {
    // Assumes four beats to a bar and a tempo above zero. At 100 beats per minute a beat is 0.6 s,
    // a bar 2.4 s and the piece 19.2 s; at 132 it is about 14.5 s.
    float beat = 60.0f / piece.tempo, bar = 4 * beat, eighth = beat / 2;
    AudioSynth s;
    Melody(s, piece, eighth);
    Harmony(s, piece, bar, eighth);
    Drums(s, piece, beat);
    // The length is exactly eight bars, and all the tones added above end by then. A melody note
    // running past step 64 would break that.
    return s.Render(name, 0.4f, bar * kBars, true);
}

// C major, I-vi-IV-V then I-iii-IV-V, at an easy walking pace.
constexpr Note kMenuMelody[] = {
    {0, 2, 76},  {2, 1, 79},  {3, 1, 76},  {4, 2, 74},  {6, 2, 72},  {8, 3, 69},  {11, 1, 72},
    {12, 2, 76}, {14, 2, 74}, {16, 2, 72}, {18, 2, 77}, {20, 2, 81}, {22, 1, 79}, {23, 1, 77},
    {24, 6, 79}, {32, 1, 76}, {33, 1, 79}, {34, 2, 84}, {36, 2, 83}, {38, 2, 79}, {40, 2, 83},
    {42, 1, 81}, {43, 1, 79}, {44, 4, 76}, {48, 2, 77}, {50, 2, 81}, {52, 2, 79}, {54, 2, 77},
    {56, 2, 74}, {58, 1, 76}, {59, 1, 74}, {60, 2, 71}, {62, 2, 67},
};
// Bar b lies under melody steps 8b to 8b + 7, so the third chord here, F major, accompanies steps
// 16 to 23. Changing a chord means checking those notes against it.
constexpr Chord kMenuChords[kBars] = {
    {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {53, 57, 60}}, {43, {55, 59, 62}},
    {48, {60, 64, 67}}, {40, {52, 55, 59}}, {41, {53, 57, 60}}, {43, {55, 59, 62}},
};

// A minor, i-VI-III-VII then i-VI-VII-V, brisk, with a pumping bass.
constexpr Note kCombatMelody[] = {
    {0, 1, 69},  {1, 1, 69},  {2, 1, 72},  {3, 1, 69},  {4, 2, 76},  {6, 1, 74},  {7, 1, 72},  {8, 3, 69},
    {11, 1, 65}, {12, 1, 69}, {13, 1, 72}, {14, 2, 74}, {16, 1, 76}, {17, 1, 76}, {18, 1, 79}, {19, 1, 76},
    {20, 2, 72}, {22, 1, 76}, {23, 1, 79}, {24, 6, 74}, {30, 2, 71}, {32, 1, 81}, {33, 1, 79}, {34, 1, 76},
    {35, 1, 81}, {36, 2, 79}, {38, 2, 76}, {40, 1, 77}, {41, 1, 76}, {42, 1, 72}, {43, 1, 77}, {44, 2, 76},
    {46, 2, 72}, {48, 1, 74}, {49, 1, 74}, {50, 1, 79}, {51, 1, 74}, {52, 2, 71}, {54, 2, 74}, {56, 2, 76},
    {58, 2, 68}, {60, 2, 71}, {62, 2, 76},
};
// The last chord holds 56, a G sharp, which makes it the major V that leads back to A minor at the
// start. The melody's 68 at step 58 is the same note an octave higher.
constexpr Chord kCombatChords[kBars] = {
    {45, {57, 60, 64}}, {41, {53, 57, 60}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
    {45, {57, 60, 64}}, {41, {53, 57, 60}}, {43, {55, 59, 62}}, {40, {56, 59, 64}},
};

} // namespace

AudioClipPtr GameMusic::Menu(const std::string& name) {
    return Render(name, {100, kMenuMelody, kMenuChords, Waveform::Triangle, 3500, false});
}

// A faster tempo, a square lead and the driving accompaniment set this apart from the menu piece.
// Each call adds all the tones afresh, so the work is repeated every time.
AudioClipPtr GameMusic::Combat(const std::string& name) {
    return Render(name, {132, kCombatMelody, kCombatChords, Waveform::Square, 2200, true});
}

} // namespace tf
