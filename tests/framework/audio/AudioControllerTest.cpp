/*
 * Exercises the audio controller directly: choosing clips, setting up sources, pooling them and
 * turning stored volumes into mixer levels. A play call returns a pool item whose source is
 * active; once its time is up the object switches off, which puts the item back among the idle
 * ones for the next play call. Time moves only when a test steps the engine, so several play calls
 * in a row overlap and need separate sources. Volumes go through the database as well as the
 * mixer, and the tests compare both.
 */
#include "AudioTestScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "framework/audio/AudioPoolReturner.h"
#include "framework/save/Database.h"

#include <limits>
#include <set>

using namespace tf;
using namespace tf::testing;
using engine::AudioSource;
using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

// Adds nothing to the base scene, but its suite name becomes part of the save folder's name.
class AudioControllerTest : public AudioTestScene {};

TEST_F(AudioControllerTest, ClipsOfAnIdPlayInTurnFromARandomFirstOne) {
    // The names are digits so that a played clip's name can be turned back into its index.
    std::vector<engine::AudioClipPtr> clips = {Clip("0"), Clip("1"), Clip("2")};
    std::set<int> firsts;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // The first clip follows the run's seed.
        engine::EngineConfig config = engine.Config();
        config.seed = seed;
        engine::Engine run(std::make_unique<engine::HeadlessBackend>(), config);
        AudioController& audio = StartScene({{"three", clips}});
        std::vector<int> played;
        // Five plays of three clips wrap around whatever comes first: starting at 2 gives 2, 0, 1,
        // 2, 0.
        for (int i = 0; i < 5; ++i)
            played.push_back(std::stoi(audio.Play2DAudioClip("three", false)->audioSource->clip->Name()));
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ(played[i], (played[i - 1] + 1) % 3) << "seed " << seed;
        firsts.insert(played[0]);
    }
    EXPECT_EQ(firsts.size(), 3u) << "every clip can come first";
}

TEST_F(AudioControllerTest, PitchVariesOnlyWhenAsked) {
    AudioController& audio = StartScene({{"tick", {Clip("tick")}}});
    std::set<float> varied;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(audio.Play2DAudioClip("tick", false)->audioSource->pitch, 1.0f);
        EXPECT_EQ(audio.Play3DAudioClip("tick", Vec3{}, false, false)->audioSource->pitch, 1.0f);
        float pitch = audio.Play3DAudioClip("tick", Vec3{}, true, false)->audioSource->pitch;
        EXPECT_GE(pitch, 0.9f);
        EXPECT_LE(pitch, 1.1f);
        varied.insert(pitch);
    }
    // Twenty draws could repeat a value, so the test asks for more than ten different ones instead
    // of twenty.
    EXPECT_GT(varied.size(), 10u);
}

TEST_F(AudioControllerTest, SourcesAreSetUpForWorldAndFlatSounds) {
    AudioController& audio = StartScene({{"hit", {Clip("hit")}}});
    // The third argument asks for a varied pitch, the fourth for top priority. Without the latter
    // a world sound gets the lowest priority, while flat sounds get 0, the same as a world sound
    // that asks for it.
    AudioClipPoolItem* world = audio.Play3DAudioClip("hit", Vec3{3, -2, 0}, true, false);
    ASSERT_NE(world, nullptr);
    AudioSource& w = *world->audioSource;
    EXPECT_EQ(world->id, "hit");
    EXPECT_TRUE(w.IsPlaying());
    EXPECT_FALSE(w.loop);
    EXPECT_EQ(w.GetTransform().Position(), (Vec3{3, -2, 0}));
    EXPECT_EQ(w.priority, AudioSource::kLowestPriority);
    EXPECT_EQ(w.spatialBlend, 1);
    EXPECT_EQ(w.outputAudioMixerGroup, audio.SfxAudioMixerGroup);

    AudioClipPoolItem* flat = audio.Play2DAudioClip("hit", false);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->audioSource->priority, 0);
    EXPECT_EQ(flat->audioSource->spatialBlend, 0);
    EXPECT_EQ(flat->audioSource->GetTransform().Position(), Vec3{});
    EXPECT_EQ(audio.Play3DAudioClip("hit", Vec3{}, false, true)->audioSource->priority, 0);
}

TEST_F(AudioControllerTest, EmptyOrUnknownIdsPlayNothing) {
    AudioController& audio = StartScene({{"known", {Clip("known")}}});
    GameObject* target = GameObject::Create("target");
    EXPECT_EQ(audio.Play2DAudioClip("", true), nullptr);
    EXPECT_EQ(audio.Play2DAudioClip("unknown", true), nullptr);
    // Ids are case-sensitive: "Known" doesn't find "known".
    EXPECT_EQ(audio.Play3DAudioClip("Known", Vec3{}, true, true), nullptr);
    EXPECT_EQ(audio.Attach3DAudipClip("unknown", *target, true, true), nullptr);
    EXPECT_EQ(audio.Play3DAudioClip(engine::AudioClipPtr{}, Vec3{}, true, true), nullptr);
    // Inactive sources are counted too, so a refused call must not even have left one in the pool.
    EXPECT_EQ(SourceCount(), 0u);
}

TEST_F(AudioControllerTest, SourceSwitchesOffAfterTwiceItsLengthScaledByPitchAndIsReused) {
    AudioController& audio = StartScene({{"short", {Clip("short", 0.25f)}}});
    for (bool rangePitch : {false, true}) {
        AudioClipPoolItem* item = audio.Play3DAudioClip("short", Vec3{}, rangePitch, false);
        ASSERT_NE(item, nullptr);
        Ref<AudioSource> source = item->audioSource;
        // At pitch 1 this is 0.25 * 1 * 2 = 0.5 s, or 30 frames. A varied pitch between 0.9 and
        // 1.1 gives 0.45 to 0.55 s.
        float lifetime = 0.25f * source->pitch * 2;

        float seconds = 0;
        // The 2 s limit ends the loop if the source never switches off, and the length check below
        // then fails.
        while (source->GetGameObject().ActiveSelf() && seconds < 2) {
            engine.Step();
            seconds += kFrame;
        }
        EXPECT_NEAR(seconds, lifetime, 2.5f * kFrame) << "rangePitch " << rangePitch;
        EXPECT_EQ(audio.IdleCount(), 1u);

        AudioClipPoolItem* again = audio.Play2DAudioClip("short", false);
        EXPECT_EQ(again->audioSource, source) << "the idle source is taken again";
        EXPECT_TRUE(source->GetGameObject().ActiveSelf());
        EXPECT_EQ(audio.IdleCount(), 0u);
        // Lets the second sound finish as well, so the next pass starts with the source idle and
        // the final count stays at one.
        Seconds(1);
    }
    EXPECT_EQ(SourceCount(), 1u);
}

TEST_F(AudioControllerTest, PoolGrowsForOverlappingSoundsAndThenOnlyReuses) {
    AudioController& audio = StartScene({{"long", {Clip("long", 0.5f)}}});
    std::set<AudioSource*> first;
    for (int i = 0; i < 4; ++i)
        first.insert(audio.Play2DAudioClip("long", false)->audioSource.Get());
    EXPECT_EQ(first.size(), 4u);
    // Each source is busy for 0.5 * 1 * 2 = 1 s, so all four are back after 1.2 s.
    Seconds(1.2f);
    EXPECT_EQ(audio.IdleCount(), 4u);

    std::set<AudioSource*> second;
    for (int i = 0; i < 4; ++i) {
        AudioClipPoolItem* item = audio.Play2DAudioClip("long", false);
        EXPECT_EQ(item->id, "long");
        second.insert(item->audioSource.Get());
    }
    // Compared as sets, because the order in which idle sources are handed out doesn't matter
    // here.
    EXPECT_EQ(second, first);
    EXPECT_EQ(SourceCount(), 4u);
}

TEST_F(AudioControllerTest, ReturnedItemsForgetTheirIdAndAreQueuedOnce) {
    AudioController& audio = StartScene({{"a", {Clip("a")}}});
    AudioClipPoolItem* item = audio.Play2DAudioClip("a", false);
    // The play call gives out a plain pointer; this shared one keeps the item alive for the checks
    // after its return.
    std::shared_ptr<AudioClipPoolItem> shared = item->audioPoolReturner->audioClipPoolItem;
    GameObject& go = item->audioSource->GetGameObject();
    go.SetActive(false);
    EXPECT_TRUE(shared->id.empty());
    // Switching the object off has already returned the item, so this second return must change
    // nothing.
    audio.ReturnToPool(shared);
    EXPECT_EQ(audio.IdleCount(), 1u);

    AudioClipPoolItem* a = audio.Play2DAudioClip("a", false);
    AudioClipPoolItem* b = audio.Play2DAudioClip("a", false);
    // Had the item been queued twice, both calls would have been given the same source.
    EXPECT_NE(a->audioSource, b->audioSource);
}

TEST_F(AudioControllerTest, DestroyedPooledSourcesAreReplaced) {
    AudioController& audio = StartScene({{"a", {Clip("a")}}});
    GameObject& go = audio.Play2DAudioClip("a", false)->audioSource->GetGameObject();
    Seconds(1);
    ASSERT_EQ(audio.IdleCount(), 1u);
    // The source is destroyed while it waits in the pool, and the step gives the engine a frame to
    // finish the removal. The next play call must not hand out the dead entry.
    engine::Destroy(&go);
    engine.Step();

    AudioClipPoolItem* item = audio.Play2DAudioClip("a", false);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->audioSource->IsPlaying());
}

TEST_F(AudioControllerTest, AttachedSoundFollowsItsObjectUntilReturned) {
    AudioController& audio = StartScene({{"engine", {Clip("engine", 0.5f)}}});
    GameObject* car = GameObject::Create("car");
    car->GetTransform().SetPosition({1, 1, 0});
    AudioClipPoolItem* item = audio.Attach3DAudipClip("engine", *car, false, true);
    ASSERT_NE(item, nullptr);
    Ref<AudioSource> source = item->audioSource;
    EXPECT_EQ(source->GetTransform().Position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(source->priority, 0);

    car->GetTransform().SetPosition({4, -3, 0});
    engine.Step();
    EXPECT_EQ(source->GetTransform().Position(), (Vec3{4, -3, 0}));

    Seconds(1.2f);
    ASSERT_EQ(audio.IdleCount(), 1u);
    // The attached sound lasted 0.5 * 1 * 2 = 1 s and is idle by now. Taking the same source for a
    // fixed position has to cut its tie to the car, or the car's next move would drag it along.
    ASSERT_EQ(audio.Play3DAudioClip("engine", Vec3{-5, 0, 0}, false, false)->audioSource, source);
    car->GetTransform().SetPosition({9, 9, 0});
    engine.Step();
    EXPECT_EQ(source->GetTransform().Position(), (Vec3{-5, 0, 0})) << "a reused source no longer follows";
}

TEST_F(AudioControllerTest, StoredVolumesDriveTheMixerInDecibels) {
    struct Case {
        float stored;
        float db;
    };
    // The level is 20 * log10(volume) with a floor of -80 dB: 0.5 gives -6.0206. Zero and negative
    // volumes have no logarithm and take the floor; the smallest float would come to about -897 dB
    // and is raised to it.
    const Case cases[] = {
        {0, -80}, {1, 0}, {0.5f, -6.0206f}, {-1, -80}, {std::numeric_limits<float>::denorm_min(), -80}};
    AudioController& audio = StartScene({});
    for (const Case& effects : cases)
        for (const Case& music : {cases[0], cases[1], cases[2]}) {
            // Pairing different values for effects and music would show up swapped channels.
            audio.SetAudioVolume(effects.stored, music.stored);
            float sfxDb = 1, musicDb = 1;
            ASSERT_TRUE(audio.AudioMixer->GetFloat("SFX_Volume", sfxDb));
            ASSERT_TRUE(audio.AudioMixer->GetFloat("Background_Volume", musicDb));
            EXPECT_NEAR(sfxDb, effects.db, 1e-3f) << "effects " << effects.stored;
            EXPECT_NEAR(musicDb, music.db, 1e-3f) << "music " << music.stored;
            // Volumes are kept as given, so -1 reads back as -1 although the mixer got -80 dB.
            EXPECT_EQ(audio.GetAudioVolumes(), (engine::Vec2{effects.stored, music.stored}));
        }
}

TEST_F(AudioControllerTest, VolumesDefaultToFullAndSurviveARestart) {
    AudioController& audio = StartScene({});
    EXPECT_EQ(audio.GetAudioVolumes(), (engine::Vec2{1, 1}));
    audio.InitAudioVolumes();
    // Starts at a value other than the expected 0, so the check can't pass without the mixer's
    // answer.
    float db = -1;
    audio.AudioMixer->GetFloat("SFX_Volume", db);
    EXPECT_EQ(db, 0);

    audio.SetAudioVolume(0, 1);
    // The volume must be in the file before the singletons are reset, since the reset drops what
    // the database holds in memory.
    ASSERT_TRUE(Database::Instance().ForceWriteSave());
    Singletons::ResetAllForTests(); // the next run reads the save again

    EXPECT_EQ(audio.GetAudioVolumes(), (engine::Vec2{0, 1}));
    audio.SetAudioVolume(1, 1); // back to the defaults: the mixer opens up again
    audio.AudioMixer->GetFloat("SFX_Volume", db);
    EXPECT_EQ(db, 0);
}

TEST_F(AudioControllerTest, MutedEffectsSilenceEffectsButNotMusic) {
    AudioController& audio = StartScene({});
    engine::AudioMixer& mixer = engine.System<engine::AudioSystem>().Mixer();
    ASSERT_EQ(audio.AudioMixer, &mixer);
    audio.SetAudioVolume(0, 1);
    // The floor counts as full silence: -80 dB taken literally would be a gain of 0.0001, not 0.
    EXPECT_EQ(mixer.Gain(audio.SfxAudioMixerGroup), 0);
    EXPECT_EQ(mixer.Gain(audio.BackgrundAudioMixerGroup), 1);
}

// A scene without a settings panel (the match) must still be as quiet as the player asked for.
TEST_F(AudioControllerTest, EveryControllerAppliesTheStoredVolumesAsItStarts) {
    Database::Instance().SetData(AudioController::kVolumeKey, 0.0f, true);
    Database::Instance().SetData(AudioController::kMusicKey, 1.0f, true);
    auto& mixer = engine.System<engine::AudioSystem>().Mixer();
    // Both groups start at the opposite of what is stored, effects open and music silent, so the
    // controller has to change both to pass.
    mixer.AddGroup("SFX", "SFX_Volume");
    mixer.SetFloat("SFX_Volume", 0);
    mixer.AddGroup("Background", "Background_Volume");
    mixer.SetFloat("Background_Volume", engine::AudioMixer::kSilentDb);

    StartScene({});
    // These start at the wrong answers too. No frame has been stepped, so the levels were applied
    // while the controller was being added.
    float sfxDb = 0, musicDb = -80;
    ASSERT_TRUE(mixer.GetFloat("SFX_Volume", sfxDb));
    ASSERT_TRUE(mixer.GetFloat("Background_Volume", musicDb));
    EXPECT_EQ(sfxDb, engine::AudioMixer::kSilentDb);
    EXPECT_EQ(musicDb, 0);
}

} // namespace
