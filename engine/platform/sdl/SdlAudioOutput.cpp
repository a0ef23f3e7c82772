/*
 * Plays clips through SDL_mixer on a fixed number of channels, with one Voice for each. Play picks
 * a channel, converts the clip to 16-bit stereo at the wanted pitch and starts it; the id it
 * returns joins the channel with a serial, so calls with the id of a replaced voice do nothing.
 * The mixer reads samples straight from the Voice, whose buffer may change only while its channel
 * is halted. Open sets up the audio subsystem and the device, and the destructor releases both.
 */
#include "engine/platform/sdl/SdlAudioOutput.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace tf::engine {

struct SdlAudioOutput::Voice {
    std::vector<int16_t> pcm; // interleaved stereo, owned here while the channel reads it
    Mix_Chunk chunk{};
    uint32_t serial = 0;
    int priority = 0;
    float pan = 0;
};

namespace {

// Resampling by the pitch is how a plain mixer plays a clip faster or slower.
std::vector<int16_t> ToStereo(const AudioClip& clip, float pitch) {
    const auto& in = clip.Samples();
    if (in.empty()) return {};
    // The last input index divided by the pitch, plus one. Five samples at pitch 2 give 4 / 2 + 1
    // = 3 frames, read at 0, 2 and 4; at pitch 0.5 they give 9.
    auto frames = static_cast<size_t>(static_cast<double>(in.size() - 1) / pitch) + 1;
    std::vector<int16_t> out(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        double at = static_cast<double>(i) * pitch;
        auto k = static_cast<size_t>(at);
        float frac = static_cast<float>(at - static_cast<double>(k));
        // The last sample has no successor and is blended with itself.
        float next = k + 1 < in.size() ? in[k + 1] : in[k];
        // The clamp keeps the scaled value within the range of int16_t.
        float s = std::clamp(in[k] + (next - in[k]) * frac, -1.0f, 1.0f);
        out[2 * i] = out[2 * i + 1] = static_cast<int16_t>(std::lround(s * 32767));
    }
    return out;
}

} // namespace

// Sized once for all channels, so the address of a chunk handed to the mixer does not change.
SdlAudioOutput::SdlAudioOutput() : voices(kChannels) {}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("No sound output ({}); playing silently", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Log::Info("No sound output ({}); playing silently", Mix_GetError());
        // SDL counts subsystem initializations, so the one made above has to be given back.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput());
}

SdlAudioOutput::~SdlAudioOutput() {
    // The voices are freed after this body has run, so the mixer must stop reading their buffers
    // first.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A larger number means a less important voice. When all channels are busy, the one with the
// largest number gives way, unless the request's number is larger still: against 3, 7 and 5, a
// request of 6 takes the 7, while 8 gets -1.
int SdlAudioOutput::PickChannel(int priority) {
    for (int c = 0; c < kChannels; ++c)
        if (!Mix_Playing(c)) return c;
    auto least = std::max_element(voices.begin(), voices.end(),
                                  [](const Voice& a, const Voice& b) { return a.priority < b.priority; });
    return least->priority >= priority ? static_cast<int>(least - voices.begin()) : -1;
}

VoiceId SdlAudioOutput::Play(const AudioClip& clip, const VoiceSettings& settings) {
    if (settings.pitch <= 0 || clip.SampleCount() == 0) return {};
    int channel = PickChannel(settings.priority);
    if (channel < 0) return {};
    Mix_HaltChannel(channel); // synchronous: the mixer lets go of the old buffer before we replace it

    Voice& v = voices[static_cast<size_t>(channel)];
    v.pcm = ToStereo(clip, settings.pitch);
    // Marks the buffer as not allocated by the mixer; the vector owns it.
    v.chunk.allocated = 0;
    v.chunk.abuf = reinterpret_cast<Uint8*>(v.pcm.data());
    v.chunk.alen = static_cast<Uint32>(v.pcm.size() * sizeof(int16_t));
    v.chunk.volume = MIX_MAX_VOLUME;
    v.serial = ++nextSerial;
    v.priority = settings.priority;
    v.pan = 2; // out of range, so the first mix always sets the panning
    // Applied before the start, so the first samples already have the right volume and panning.
    ApplyMix(channel, settings.gain, settings.pan);
    if (Mix_PlayChannel(channel, &v.chunk, settings.loop ? -1 : 0) < 0) {
        Log::Warning("Could not play {}: {}", clip.Name(), Mix_GetError());
        return {};
    }
    return {channel, v.serial};
}

const SdlAudioOutput::Voice* SdlAudioOutput::Find(VoiceId id) const {
    if (id.channel < 0 || id.channel >= kChannels) return nullptr;
    const Voice& v = voices[static_cast<size_t>(id.channel)];
    // A clip that has run out still matches, because its serial stays until the channel is reused.
    return v.serial == id.serial ? &v : nullptr;
}

void SdlAudioOutput::Stop(VoiceId id) {
    if (Find(id)) Mix_HaltChannel(id.channel);
}

void SdlAudioOutput::SetMix(VoiceId id, float gain, float pan) {
    if (Find(id)) ApplyMix(id.channel, gain, pan);
}

void SdlAudioOutput::ApplyMix(int channel, float gain, float pan) {
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    Voice& v = voices[static_cast<size_t>(channel)];
    pan = std::clamp(pan, -1.0f, 1.0f);
    // v.pan holds the last panning applied, not the last one asked for, so small changes add up
    // until they pass the threshold.
    if (std::fabs(pan - v.pan) < 0.01f) return;
    v.pan = pan;
    // Only the side turned away from gets quieter: pan 0.5 gives left 128 and right 255, and the
    // centre leaves both at 255.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + pan)));
    Mix_SetPanning(channel, left, right);
}

bool SdlAudioOutput::IsSounding(VoiceId id) const {
    // The serial alone does not show that a clip has ended, so the mixer is asked as well.
    return Find(id) && Mix_Playing(id.channel);
}

} // namespace tf::engine
