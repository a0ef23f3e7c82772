/*
 * Does the bookkeeping of voices without producing sound. Play fills a free slot or adds one and
 * returns an id made of the slot's index and a fresh serial; later calls must match both, so an
 * old id does not reach the slot's next voice. Clips do not run out by themselves: a voice counts
 * as sounding until Stop frees its slot.
 */
#include "engine/platform/headless/NullAudioOutput.h"

#include <algorithm>

namespace tf::engine {

VoiceId NullAudioOutput::Play(const AudioClip& clip, const VoiceSettings& settings) {
    // A refused start returns before the counters, so it is not counted.
    if (settings.pitch <= 0 || clip.SampleCount() == 0) return {};
    auto slot = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return v.serial == 0; });
    if (slot == voices.end()) slot = voices.insert(voices.end(), Voice{});
    *slot = {++nextSerial, settings.gain};
    ++starts;
    ++startsByClip[clip.Name()];
    return {static_cast<int>(slot - voices.begin()), slot->serial};
}

NullAudioOutput::Voice* NullAudioOutput::Find(VoiceId id) {
    if (id.channel < 0 || static_cast<size_t>(id.channel) >= voices.size()) return nullptr;
    Voice& v = voices[static_cast<size_t>(id.channel)];
    // Serial 0 marks a free slot, so an id that holds 0 must not match one.
    return v.serial != 0 && v.serial == id.serial ? &v : nullptr;
}

void NullAudioOutput::Stop(VoiceId id) {
    if (Voice* v = Find(id)) v->serial = 0;
}

void NullAudioOutput::SetMix(VoiceId id, float gain, float) {
    if (Voice* v = Find(id)) v->gain = gain;
}

bool NullAudioOutput::IsSounding(VoiceId id) const {
    return const_cast<NullAudioOutput*>(this)->Find(id) != nullptr;
}

int NullAudioOutput::StartCount(const std::string& clip) const {
    auto found = startsByClip.find(clip);
    return found == startsByClip.end() ? 0 : found->second;
}

float NullAudioOutput::LoudestGain() const {
    float loudest = 0;
    for (const Voice& v : voices)
        if (v.serial != 0) loudest = std::max(loudest, v.gain);
    return loudest;
}

} // namespace tf::engine
