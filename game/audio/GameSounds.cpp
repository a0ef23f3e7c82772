/*
 * Builds the game's short sound effects in code and registers them, with the two music pieces, in
 * the engine's clip library. A recipe function fills a local synth with layers (a tone, a gliding
 * tone or a burst of noise) and renders the mix to a clip under the name it is given, so recipes
 * share no state and can run in any order. Variants of one sound come from the same function with
 * another pitch or level. GameSounds::Register ties the public names to the recipes, adds the ones
 * the library lacks, fetches them by name and, when asked, has the samples made ahead of play.
 */
#include "game/audio/GameSounds.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSynth.h"
#include "game/audio/GameMusic.h"

#include <cmath>
#include <string>
#include <utility>

namespace tf {

using engine::AudioClipPtr;
using engine::AudioSynth;
using engine::Waveform;

namespace {

// Numbers follow the MIDI scale, where one step is a semitone and twelve are an octave: 72 is a C,
// 84 the C above it.
float Note(int midi) {
    return AudioSynth::NoteFrequency(midi);
}

// A rounded bubble: a sine falling fast in pitch.
AudioClipPtr Pop(const std::string& name, float pitch) {
    // Layers are written with designated initializers: a field left out keeps its default, and the
    // fields must stay in the order the struct declares them or the code no longer compiles. No
    // wave is named here, which gives the sine.
    AudioSynth s;
    // Pitch scales both ends of the glide, so a variant keeps the same fall of three to one: at
    // 1.12 it runs from 806.4 down to 268.8.
    s.Add({.duration = 0.09f,
           .frequency = 720 * pitch,
           .endFrequency = 240 * pitch,
           .volume = 1,
           .decay = 0.035f});
    // A 12 ms tick of noise sharpens the onset. It ignores pitch, so the variants differ in their
    // tone alone.
    s.Add({.duration = 0.012f,
           .frequency = 1,
           .volume = 0.15f,
           .wave = Waveform::Noise,
           .decay = 0.003f,
           .lowPass = 4000});
    return s.Render(name, 0.6f);
}

// A soft rising blob for something appearing.
AudioClipPtr Bloop(const std::string& name, float pitch) {
    AudioSynth s;
    s.Add({.duration = 0.15f,
           .frequency = 260 * pitch,
           .endFrequency = 560 * pitch,
           .volume = 1,
           .wave = Waveform::Triangle,
           .attack = 0.01f,
           .decay = 0.06f,
           .lowPass = 2500});
    // Exactly an octave above the first layer at both ends (520 against 260, 1120 against 560), so
    // the two glide as one voice. At a quarter of the volume and slightly shorter, it colours the
    // start without being heard as a second note.
    s.Add({.duration = 0.12f,
           .frequency = 520 * pitch,
           .endFrequency = 1120 * pitch,
           .volume = 0.25f,
           .attack = 0.01f,
           .decay = 0.04f});
    return s.Render(name, 0.55f);
}

// A gear turning a notch: three metal teeth snapping past, the first strongest, over a low creak.
AudioClipPtr Ratchet(const std::string& name, float pitch) {
    AudioSynth s;
    // Three strikes 45 ms apart, each made of a tone, a second tone at 1.5 times its frequency and
    // a noise click. The longest of these lasts 40 ms, so one tooth ends before the next begins.
    for (int i = 0; i < 3; ++i) {
        // Start times are 0, 0.045 and 0.09 s, with levels 1, 0.75 and 0.5. A fourth tooth would
        // still sound at 0.25, but a fifth would reach level 0.
        float at = 0.045f * static_cast<float>(i), level = 1.0f - 0.25f * static_cast<float>(i);
        // The teeth drop from 2900 to 2750 to 2600. Pitch multiplies the whole bracket, so the
        // steps between them shrink with it: at 0.9 they are 2610, 2475 and 2340.
        float tooth = (2900 - 150.0f * static_cast<float>(i)) * pitch;
        s.Add({.start = at,
               .duration = 0.04f,
               .frequency = tooth,
               .volume = 0.6f * level,
               .attack = 0.001f,
               .decay = 0.008f});
        s.Add({.start = at,
               .duration = 0.03f,
               .frequency = tooth * 1.5f,
               .volume = 0.3f * level,
               .attack = 0.001f,
               .decay = 0.005f});
        s.Add({.start = at,
               .duration = 0.025f,
               .frequency = 1,
               .volume = 0.5f * level,
               .wave = Waveform::Noise,
               .attack = 0.001f,
               .decay = 0.004f,
               .lowPass = 6000});
    }
    // The creak starts with the first tooth and lasts 0.16 s, past the end of the last tooth at
    // 0.13 s, so it ties the three snaps into one movement.
    s.Add({.duration = 0.16f,
           .frequency = 140 * pitch,
           .endFrequency = 110 * pitch,
           .volume = 0.25f,
           .wave = Waveform::Triangle,
           .decay = 0.05f});
    return s.Render(name, 0.45f);
}

// Something solid set down on wood.
AudioClipPtr Thunk(const std::string& name) {
    AudioSynth s;
    // Three layers of falling length make the knock: the body drops an octave over 0.14 s, a
    // higher triangle fades within 0.06 s, and filtered noise marks the contact for 0.03 s.
    s.Add({.duration = 0.14f,
           .frequency = 190,
           .endFrequency = 95,
           .volume = 1,
           .attack = 0.002f,
           .decay = 0.05f});
    s.Add({.duration = 0.06f,
           .frequency = 380,
           .endFrequency = 300,
           .volume = 0.35f,
           .wave = Waveform::Triangle,
           .attack = 0.002f,
           .decay = 0.02f});
    s.Add({.duration = 0.03f,
           .frequency = 1,
           .volume = 0.4f,
           .wave = Waveform::Noise,
           .attack = 0.001f,
           .decay = 0.006f,
           .lowPass = 1800});
    return s.Render(name, 0.7f);
}

// Level goes to the final render alone and leaves the layers untouched, so "click" at 0.5 and
// "tap" at 0.3 are the same sound at two strengths.
AudioClipPtr Click(const std::string& name, float level) {
    AudioSynth s;
    s.Add({.duration = 0.03f,
           .frequency = 1800,
           .endFrequency = 1500,
           .volume = 0.7f,
           .attack = 0.001f,
           .decay = 0.007f});
    s.Add({.duration = 0.015f,
           .frequency = 1,
           .volume = 0.5f,
           .wave = Waveform::Noise,
           .attack = 0.001f,
           .decay = 0.003f,
           .lowPass = 5000});
    return s.Render(name, level);
}

AudioClipPtr SoftTick(const std::string& name) {
    AudioSynth s;
    s.Add({.duration = 0.03f, .frequency = 2400, .volume = 1, .attack = 0.002f, .decay = 0.007f});
    return s.Render(name, 0.25f);
}

// The classic two-note coin, three times over and climbing: a short B, then a ringing E above it.
AudioClipPtr Coins(const std::string& name) {
    AudioSynth s;
    // Each pass starts 0.09 s after the last and sits two semitones higher: notes 83 and 88, then
    // 85 and 90, then 87 and 92. The step from short to ringing note stays five semitones.
    for (int i = 0; i < 3; ++i) {
        float at = 0.09f * static_cast<float>(i);
        int lift = 2 * i;
        s.Add({.start = at,
               .duration = 0.07f,
               .frequency = Note(83 + lift),
               .volume = 0.5f,
               .wave = Waveform::Square,
               .attack = 0.002f,
               .lowPass = 3500});
        // Begins just as the short note ends. It rings for 0.32 s while the next pass starts 0.02
        // s later, so the ringing notes overlap; the last one ends at 0.25 + 0.32 = 0.57 s.
        s.Add({.start = at + 0.07f,
               .duration = 0.32f,
               .frequency = Note(88 + lift),
               .volume = 0.5f,
               .wave = Waveform::Square,
               .attack = 0.002f,
               .decay = 0.11f,
               .lowPass = 3500});
    }
    return s.Render(name, 0.5f);
}

// A struck bell: inharmonic partials that die at different rates.
void Bell(AudioSynth& s, float at, float frequency, float volume, float length = 0.6f) {
    s.Add({.start = at,
           .duration = length,
           .frequency = frequency,
           .volume = volume,
           .attack = 0.002f,
           .decay = length * 0.4f});
    s.Add({.start = at,
           .duration = length * 0.6f,
           .frequency = frequency * 2.76f,
           .volume = volume * 0.35f,
           .attack = 0.002f,
           .decay = length * 0.15f});
    s.Add({.start = at,
           .duration = length * 0.3f,
           .frequency = frequency * 5.4f,
           .volume = volume * 0.15f,
           .attack = 0.001f,
           .decay = length * 0.06f});
}

// A bright rising major arpeggio that lands on a held octave.
AudioClipPtr Success(const std::string& name) {
    AudioSynth s;
    const int notes[] = {72, 76, 79, 84};
    // The strikes start 0.065 s apart. The fourth is louder and twice as long, 0.7 s against 0.35
    // s, so it goes on ringing after the others and ends the clip near 0.9 s.
    for (int i = 0; i < 4; ++i)
        Bell(s, 0.065f * static_cast<float>(i), Note(notes[i]), i == 3 ? 0.8f : 0.55f, i == 3 ? 0.7f : 0.35f);
    return s.Render(name, 0.6f);
}

AudioClipPtr Sparkle(const std::string& name) {
    AudioSynth s;
    // A major chord, G, B, D and G, high enough that the bells read as glitter; the loop bound
    // must match the number of notes.
    const int notes[] = {91, 95, 98, 103};
    for (int i = 0; i < 4; ++i)
        Bell(s, 0.045f * static_cast<float>(i), Note(notes[i]), 0.5f, 0.45f);
    // A quiet slide of one octave, from note 79 to 91, rises under the bells and arrives at the
    // pitch of the first one.
    s.Add({.duration = 0.3f,
           .frequency = Note(79),
           .endFrequency = Note(91),
           .volume = 0.25f,
           .wave = Waveform::Triangle,
           .attack = 0.02f,
           .decay = 0.12f});
    return s.Render(name, 0.5f);
}

// A small merge: a pop with a glint on top.
AudioClipPtr Glint(const std::string& name) {
    AudioSynth s;
    s.Add({.duration = 0.08f, .frequency = 640, .endFrequency = 260, .volume = 1, .decay = 0.03f});
    // The bell enters 0.03 s into the pop, once the pop's attack has passed, so the two are heard
    // as one event.
    Bell(s, 0.03f, Note(88), 0.4f, 0.3f);
    return s.Render(name, 0.5f);
}

AudioClipPtr Shimmer(const std::string& name) {
    AudioSynth s;
    const int notes[] = {72, 76, 79, 83, 86};
    // Notes enter 0.06 s apart but last 0.4 s, so from 0.24 s, when the fifth starts, until 0.4 s
    // the whole chord sounds together. The slow attack keeps the entries soft.
    for (int i = 0; i < 5; ++i)
        s.Add({.start = 0.06f * static_cast<float>(i),
               .duration = 0.4f,
               .frequency = Note(notes[i]),
               .volume = 0.45f,
               .wave = Waveform::Triangle,
               .attack = 0.02f,
               .decay = 0.15f,
               .lowPass = 4000,
               .vibrato = 0.15f});
    return s.Render(name, 0.45f);
}

AudioClipPtr PowerUp(const std::string& name) {
    AudioSynth s;
    // This layer and the next both climb two octaves in the same time, 220 to 880 and 330 to 1320.
    // Their ends keep the ratio 1.5, a fifth, so a change to one range needs the same change to
    // the other.
    s.Add({.duration = 0.32f,
           .frequency = 220,
           .endFrequency = 880,
           .volume = 0.6f,
           .wave = Waveform::Square,
           .attack = 0.01f,
           .decay = 0.2f,
           .lowPass = 1800});
    s.Add({.duration = 0.32f,
           .frequency = 330,
           .endFrequency = 1320,
           .volume = 0.35f,
           .wave = Waveform::Triangle,
           .attack = 0.01f,
           .decay = 0.2f});
    return s.Render(name, 0.5f);
}

// A short brass call: three quick notes and a held one, with a little vibrato.
AudioClipPtr Fanfare(const std::string& name) {
    AudioSynth s;
    const int notes[] = {67, 72, 76, 79};
    // The three arrays are read by the same index and must keep equal lengths. Starts are 0.12 s
    // apart and the quick notes last 0.11 s, which leaves a 0.01 s gap that separates them; the
    // held note runs to 1.16 s.
    const float starts[] = {0, 0.12f, 0.24f, 0.36f};
    const float lengths[] = {0.11f, 0.11f, 0.11f, 0.8f};
    for (int i = 0; i < 4; ++i) {
        float vibrato = i == 3 ? 0.2f : 0;
        s.Add({.start = starts[i],
               .duration = lengths[i],
               .frequency = Note(notes[i]),
               .volume = 0.5f,
               .wave = Waveform::Saw,
               .attack = 0.015f,
               .lowPass = 2200,
               .vibrato = vibrato});
        // The same note an octave lower, at half the volume and with a darker filter, gives the
        // call its body. It shares the vibrato value so both voices waver alike.
        s.Add({.start = starts[i],
               .duration = lengths[i],
               .frequency = Note(notes[i] - 12),
               .volume = 0.25f,
               .wave = Waveform::Saw,
               .attack = 0.02f,
               .lowPass = 1200,
               .vibrato = vibrato});
    }
    return s.Render(name, 0.55f);
}

AudioClipPtr Blip(const std::string& name, float pitch) {
    AudioSynth s;
    // At pitch 1.125 this is 990 instead of 880, a whole tone higher.
    s.Add({.duration = 0.035f,
           .frequency = 880 * pitch,
           .volume = 1,
           .wave = Waveform::Triangle,
           .attack = 0.002f,
           .decay = 0.012f});
    return s.Render(name, 0.3f);
}

AudioClipPtr Whoosh(const std::string& name) {
    AudioSynth s;
    s.Add({.duration = 0.28f,
           .frequency = 1,
           .volume = 0.6f,
           .wave = Waveform::Noise,
           .attack = 0.1f,
           .decay = 0.08f,
           .lowPass = 1400});
    // A brighter band of noise enters late and ends at 0.25 s, before the darker one stops at 0.28
    // s, so the rush opens up and closes again.
    s.Add({.start = 0.05f,
           .duration = 0.2f,
           .frequency = 1,
           .volume = 0.3f,
           .wave = Waveform::Noise,
           .attack = 0.08f,
           .decay = 0.05f,
           .lowPass = 3500});
    return s.Render(name, 0.35f);
}

AudioClipPtr Thud(const std::string& name) {
    AudioSynth s;
    s.Add({.duration = 0.11f,
           .frequency = 130,
           .endFrequency = 60,
           .volume = 1,
           .attack = 0.002f,
           .decay = 0.04f});
    s.Add({.duration = 0.04f,
           .frequency = 1,
           .volume = 0.6f,
           .wave = Waveform::Noise,
           .attack = 0.001f,
           .decay = 0.01f,
           .lowPass = 900});
    return s.Render(name, 0.55f);
}

AudioClipPtr Poof(const std::string& name) {
    AudioSynth s;
    s.Add({.duration = 0.3f,
           .frequency = 1,
           .volume = 0.6f,
           .wave = Waveform::Noise,
           .attack = 0.005f,
           .decay = 0.09f,
           .lowPass = 2200});
    // A falling tone under the noise gives the puff a sense of collapse; it stops 0.05 s before
    // the noise does, which leaves a breathy tail.
    s.Add({.duration = 0.25f,
           .frequency = 420,
           .endFrequency = 120,
           .volume = 0.5f,
           .wave = Waveform::Triangle,
           .decay = 0.08f});
    return s.Render(name, 0.5f);
}

} // namespace

void GameSounds::Register(bool renderAhead) {
    using Recipe = engine::AudioClipLibrary::Recipe;
    // A function that takes just the name fits a Recipe as it is; those with a pitch or level need
    // a lambda to fix that argument. A name here is the key callers play by, so renaming one
    // breaks its users.
    const std::pair<const char*, Recipe> recipes[] = {
        {"pop_1", [](const std::string& n) { return Pop(n, 1.0f); }},
        {"pop_2", [](const std::string& n) { return Pop(n, 1.12f); }},
        {"pop_3", [](const std::string& n) { return Pop(n, 0.9f); }},
        {"bloop_1", [](const std::string& n) { return Bloop(n, 1.0f); }},
        {"bloop_2", [](const std::string& n) { return Bloop(n, 1.15f); }},
        {"bloop_3", [](const std::string& n) { return Bloop(n, 0.88f); }},
        {"ratchet_1", [](const std::string& n) { return Ratchet(n, 1.0f); }},
        {"ratchet_2", [](const std::string& n) { return Ratchet(n, 0.9f); }},
        {"thunk", Thunk},
        {"click", [](const std::string& n) { return Click(n, 0.5f); }},
        {"tap", [](const std::string& n) { return Click(n, 0.3f); }},
        {"tick_soft", SoftTick},
        {"coins", Coins},
        {"success", Success},
        {"sparkle", Sparkle},
        {"glint", Glint},
        {"shimmer", Shimmer},
        {"power_up", PowerUp},
        {"fanfare", Fanfare},
        {"blip_1", [](const std::string& n) { return Blip(n, 1.0f); }},
        {"blip_2", [](const std::string& n) { return Blip(n, 1.125f); }},
        {"whoosh", Whoosh},
        {"thud", Thud},
        {"poof", Poof},
        {GameMusic::MenuId, GameMusic::Menu},
        {GameMusic::CombatId, GameMusic::Combat},
    };
    // Once per run: registering again would throw away the clips already built.
    for (auto& [name, recipe] : recipes)
        if (!engine::AudioClipLibrary::Has(name)) engine::AudioClipLibrary::Register(name, recipe);
    // A second pass, so that the whole table is registered before the first clip is fetched. It
    // covers the names skipped above too.
    for (auto& [name, recipe] : recipes)
        engine::AudioClipLibrary::Get(name);
    // Heard: made beside the game's start, so that no first play of a sound or a piece costs a frame.
    if (renderAhead) engine::AudioClipLibrary::RenderAhead();
}

} // namespace tf
