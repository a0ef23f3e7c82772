#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "framework/audio/AudioClipPoolItem.h"
#include "framework/core/SceneSingleton.h"

#include <deque>
#include <memory>
#include <string>

namespace tf {

class AudioConfig;

// Plays the game's sounds by id from a pool of sources that switch themselves off when done, and
// applies the saved effects and music volumes to the mixer.
class AudioController : public SceneSingleton<AudioController> {
public:
    static constexpr const char* kVolumeKey = "volume";
    static constexpr const char* kMusicKey = "music";
    static constexpr const char* kSfxVolumeParameter = "SFX_Volume";
    static constexpr const char* kBackgroundVolumeParameter = "Background_Volume";
    // The pooled source built when the scene names no template of its own.
    static constexpr const char* kDefaultSourceTemplate = "audio_source";

    std::string audioSourcePrefab = kDefaultSourceTemplate;
    // Empty ones are wired at start to the engine's mixer and its "SFX" and "Background" groups.
    engine::AudioMixer* AudioMixer = nullptr;
    engine::AudioMixerGroup* SfxAudioMixerGroup = nullptr;
    engine::AudioMixerGroup* BackgrundAudioMixerGroup = nullptr;

    // All return the playing item, valid for the current call, or nullptr when nothing plays.
    AudioClipPoolItem* Play2DAudioClip(const std::string& id, bool rangePitch);
    AudioClipPoolItem* Play3DAudioClip(const std::string& id, engine::Vec3 worldPosition, bool rangePitch,
                                       bool highPrio);
    AudioClipPoolItem* Play3DAudioClip(const engine::AudioClipPtr& audioClip, engine::Vec3 worldPosition,
                                       bool rangePitch, bool highPrio);
    AudioClipPoolItem* Attach3DAudipClip(const std::string& id, engine::GameObject& target, bool rangePitch,
                                         bool highPrio);

    void SetAudioVolume(float v, float m);
    // (effects, music)
    engine::Vec2 GetAudioVolumes() const;
    void InitAudioVolumes();
    // Level in decibels for a stored volume: silence for zero (and below), 0 dB for 1.
    static float VolumeToDb(float volume);

    void ReturnToPool(const std::shared_ptr<AudioClipPoolItem>& audioClipPoolItem);
    size_t IdleCount() const { return pooledItems.size(); }

protected:
    void AwakeSingleton() override;

private:
    AudioClipPoolItem* TakeItem();
    AudioClipPoolItem* CreateItem();

    std::deque<std::shared_ptr<AudioClipPoolItem>> pooledItems;
    AudioConfig* config = nullptr;
    // Sounds vary on their own draws, seeded by the run's seed, so the match plays the same whether
    // or not they play.
    engine::Random random;
};

} // namespace tf
