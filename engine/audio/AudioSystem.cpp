/*
 * Keeps a list of the sources now playing and pairs each with a voice on the output device, if the
 * platform offers one. Play and Stop change that list, while PreRender advances every position,
 * retires finished sources and refreshes gain and pan. Without a device the same bookkeeping runs,
 * so sources still reach their end.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace tf::engine {

AudioSystem::AudioSystem() {
    if (auto* platform = Context::Current().Find<AudioOutputSource>()) device = platform->OpenAudioOutput();
}

AudioSystem::~AudioSystem() {
    // Sources can outlive the engine's systems at shutdown; they must not call back into this one.
    for (auto& ref : playing)
        if (AudioSource* s = ref.Get()) {
            s->system = nullptr;
            s->playing = false;
        }
}

void AudioSystem::Play(AudioSource& source) {
    if (device && source.playing) device->Stop(source.voice);
    // A source that is already playing restarts in place; a second entry would advance its time
    // twice per frame.
    if (!source.playing) playing.push_back(Ref<AudioSource>(&source));
    source.system = this;
    source.playing = true;
    source.time = 0;
    source.voice = device ? device->Play(*source.clip, SettingsOf(source, FindListener())) : VoiceId{};
}

void AudioSystem::Stop(AudioSource& source) {
    if (!source.playing) return;
    if (device) device->Stop(source.voice);
    source.playing = false;
    source.voice = {};
    std::erase_if(playing, [&](const Ref<AudioSource>& r) { return r == &source; });
}

void AudioSystem::PreRender() {
    float dt = Time::UnscaledDeltaTime();
    Listener listener = device ? FindListener() : Listener{};
    for (auto& ref : playing) {
        AudioSource* s = ref.Get();
        if (!s) continue;
        // The position counts clip time, so at pitch 2 a 0.02 s frame covers 0.04 s.
        s->time += dt * s->pitch;
        float length = s->clip->Length();
        if (s->time >= length) {
            // A looping clip of no length ends here too, since fmod by zero gives NaN. Otherwise
            // the overshoot is kept: 2.5 s into a 2 s clip becomes 0.5.
            if (!s->loop || length <= 0) {
                if (device) device->Stop(s->voice);
                s->playing = false;
                s->voice = {};
                continue;
            }
            s->time = std::fmod(s->time, length);
        }
        if (device) {
            VoiceSettings mix = SettingsOf(*s, listener);
            device->SetMix(s->voice, mix.gain, mix.pan);
        }
    }
    std::erase_if(playing, [](const Ref<AudioSource>& r) { return !r || !r->playing; });
}

AudioSystem::Listener AudioSystem::FindListener() const {
    Camera* camera = Camera::Main();
    if (!camera) return {};
    return {camera->GetTransform().Position().x, camera->orthographicSize * camera->Aspect()};
}

VoiceSettings AudioSystem::SettingsOf(const AudioSource& s, Listener listener) const {
    VoiceSettings v{s.pitch, s.loop, s.priority, s.volume * mixer.Gain(s.outputAudioMixerGroup)};
    // With a half width of 10, a source 5 units right of the listener pans to 0.5 at a blend of 1.
    if (listener.halfWidth > 0)
        v.pan = (s.GetTransform().Position().x - listener.x) / listener.halfWidth * s.spatialBlend;
    return v;
}

} // namespace tf::engine
