/*
 * Plays clips on pooled sources and turns saved volumes into mixer levels. An id resolves to its
 * next clip, a source is taken from the pool or built from the template, and a timer later
 * switches its object off, which sends the item back through AudioPoolReturner and ReturnToPool.
 * Play2DAudioClip and Attach3DAudipClip both go through the id form of Play3DAudioClip and then
 * adjust the result. AwakeSingleton has to run first, because the volume methods use AudioMixer
 * unchecked.
 */
#include "framework/audio/AudioController.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "framework/audio/AudioAnchor.h"
#include "framework/audio/AudioConfig.h"
#include "framework/audio/AudioPoolReturner.h"
#include "framework/core/AutoDestroy.h"
#include "framework/save/Database.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tf {

using engine::AudioSource;
using engine::Engine;
using engine::GameObject;
using engine::Vec3;

namespace {

void RegisterDefaultSourceTemplate() {
    Engine::Current().templates.Register(AudioController::kDefaultSourceTemplate, [] {
        GameObject* go = GameObject::Create("AudioSource");
        go->AddComponent<AudioSource>();
        // The timer only disables the object, and that disabling is what triggers
        // AudioPoolReturner::OnDisable.
        go->AddComponent<AutoDestroy>()->disableInsteadOfDestroy = true;
        go->AddComponent<AudioPoolReturner>();
        return go;
    });
}

} // namespace

void AudioController::AwakeSingleton() {
    pooledItems.clear();
    random.Seed(Engine::Current().Config().seed);
    // Done once per controller: each cached sound gets a random starting clip.
    if (!config) {
        config = AudioConfig::Instance();
        for (auto& [id, entry] : AudioConfig::GetCache())
            entry.index = random.Range(0, static_cast<int>(entry.audioClip.size()));
    }
    // The groups below are added to this mixer, so it has to be resolved before them.
    if (!AudioMixer) AudioMixer = &Engine::Current().System<engine::AudioSystem>().Mixer();
    if (!SfxAudioMixerGroup) SfxAudioMixerGroup = &AudioMixer->AddGroup("SFX", kSfxVolumeParameter);
    if (!BackgrundAudioMixerGroup)
        BackgrundAudioMixerGroup = &AudioMixer->AddGroup("Background", kBackgroundVolumeParameter);
    if (audioSourcePrefab == kDefaultSourceTemplate && !Engine::Current().templates.Has(audioSourcePrefab))
        RegisterDefaultSourceTemplate();
    // The stored volumes hold in every scene, not only in those with a settings panel.
    InitAudioVolumes();
}

AudioClipPoolItem* AudioController::Play2DAudioClip(const std::string& id, bool rangePitch) {
    AudioClipPoolItem* item = Play3DAudioClip(id, Vec3{}, rangePitch, true);
    if (item) item->audioSource->spatialBlend = 0;
    return item;
}

AudioClipPoolItem* AudioController::Play3DAudioClip(const std::string& id, Vec3 worldPosition,
                                                    bool rangePitch, bool highPrio) {
    if (id.empty()) return nullptr;
    AudioMap* entry = AudioConfig::GetAudio(id);
    if (!entry) return nullptr;
    int count = static_cast<int>(entry->audioClip.size());
    // Initialize caches only ids with at least one clip, so count is not 0. Adding count before
    // the second remainder folds a negative index into range: with 3 clips, -1 gives 2, and 4
    // gives 1 and leaves index at 2.
    int at = (entry->index % count + count) % count;
    entry->index = (at + 1) % count;
    AudioClipPoolItem* item =
        Play3DAudioClip(entry->audioClip[static_cast<size_t>(at)], worldPosition, rangePitch, highPrio);
    if (item) item->id = id;
    return item;
}

AudioClipPoolItem* AudioController::Play3DAudioClip(const engine::AudioClipPtr& audioClip, Vec3 worldPosition,
                                                    bool rangePitch, bool highPrio) {
    if (!audioClip) return nullptr;
    AudioClipPoolItem* item = TakeItem();
    if (!item) return nullptr;
    AudioSource& source = *item->audioSource;
    // A reused source still carries the settings of its last sound, such as the blend of 0 from
    // Play2DAudioClip or the music group from BackgroundAudio, so they are written anew before
    // Play.
    source.loop = false;
    source.GetTransform().SetPosition(worldPosition);
    source.clip = audioClip;
    source.priority = highPrio ? 0 : AudioSource::kLowestPriority;
    source.spatialBlend = 1;
    source.outputAudioMixerGroup = SfxAudioMixerGroup;
    source.pitch = rangePitch ? 1 + random.Range(-0.1f, 0.1f) : 1.0f;
    source.Play();
    AutoDestroy& timer = *item->autoDestroy;
    // Twice the length leaves room for slower playback: a 2 s clip at pitch 0.9 lasts about 2.2 s
    // and gets 3.6 s, at 1.1 it lasts about 1.8 s and gets 4.4 s.
    timer.destroyAfter = audioClip->Length() * source.pitch * 2;
    timer.ResetAutoDestroy();
    return item;
}

AudioClipPoolItem* AudioController::Attach3DAudipClip(const std::string& id, GameObject& target,
                                                      bool rangePitch, bool highPrio) {
    AudioClipPoolItem* item = Play3DAudioClip(id, target.GetTransform().Position(), rangePitch, highPrio);
    if (!item) return nullptr;
    GameObject& go = item->audioSource->GetGameObject();
    // A reused source may still have the anchor of an earlier attachment, with its target reset by
    // ReturnToPool, so that one is pointed at the new object.
    AudioAnchor* anchor = go.GetComponent<AudioAnchor>();
    if (!anchor) anchor = go.AddComponent<AudioAnchor>();
    anchor->target = &target;
    return item;
}

AudioClipPoolItem* AudioController::TakeItem() {
    while (!pooledItems.empty()) {
        std::shared_ptr<AudioClipPoolItem> item = pooledItems.front();
        pooledItems.pop_front();
        // A pooled object someone else destroyed is simply forgotten.
        if (!item->audioSource || !item->autoDestroy || !item->audioPoolReturner) continue;
        item->audioSource->GetGameObject().SetActive(true);
        return item.get();
    }
    return CreateItem();
}

AudioClipPoolItem* AudioController::CreateItem() {
    GameObject* go = Engine::Current().templates.Instantiate(audioSourcePrefab);
    if (!go) return nullptr;
    auto item = std::make_shared<AudioClipPoolItem>();
    item->audioSource = go->GetComponent<AudioSource>();
    item->autoDestroy = go->GetComponent<AutoDestroy>();
    item->audioPoolReturner = go->GetComponent<AudioPoolReturner>();
    if (!item->audioSource || !item->autoDestroy || !item->audioPoolReturner) {
        engine::Log::Error(
            "Sound source template {} needs an AudioSource, an AutoDestroy and an AudioPoolReturner",
            audioSourcePrefab);
        // Destroying the incomplete object keeps a wrong template from leaving one behind for
        // every sound attempted.
        engine::Destroy(go);
        return nullptr;
    }
    // The returner's share keeps the item alive while it is out of the pool, which is what makes
    // the raw pointers from here and TakeItem valid.
    item->audioPoolReturner->audioClipPoolItem = item;
    return item.get();
}

void AudioController::ReturnToPool(const std::shared_ptr<AudioClipPoolItem>& audioClipPoolItem) {
    if (!audioClipPoolItem) return;
    audioClipPoolItem->id.clear();
    // Without the reset, a source that was once attached would keep its old target during its
    // next, unattached sound.
    if (AudioSource* source = audioClipPoolItem->audioSource.Get())
        if (auto* anchor = source->GetComponent<AudioAnchor>()) anchor->target.Reset();
    // Switched off twice without being taken in between, it must still be handed out only once.
    if (std::find(pooledItems.begin(), pooledItems.end(), audioClipPoolItem) == pooledItems.end())
        pooledItems.push_back(audioClipPoolItem);
}

void AudioController::SetAudioVolume(float v, float m) {
    Database& db = Database::Instance();
    db.SetData(kVolumeKey, v, true);
    db.SetData(kMusicKey, m, true);
    InitAudioVolumes();
}

engine::Vec2 AudioController::GetAudioVolumes() const {
    Database& db = Database::Instance();
    return {db.GetData(kVolumeKey, 1.0f), db.GetData(kMusicKey, 1.0f)};
}

void AudioController::InitAudioVolumes() {
    engine::Vec2 volumes = GetAudioVolumes();
    AudioMixer->SetFloat(kSfxVolumeParameter, VolumeToDb(volumes.x));
    AudioMixer->SetFloat(kBackgroundVolumeParameter, VolumeToDb(volumes.y));
}

float AudioController::VolumeToDb(float volume) {
    // denorm_min is the smallest positive float, so this catches zero and negatives, for which
    // log10 has no finite result. Otherwise 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB.
    if (volume < std::numeric_limits<float>::denorm_min()) return engine::AudioMixer::kSilentDb;
    return 20 * std::log10(volume);
}

} // namespace tf
