/*
 * Checks the sound output that headless engines use: it plays nothing but counts starts by clip
 * name and reports the gain of its loudest voice. Sources are created by the fixture, started
 * through the normal AudioSource calls, and the AudioSystem passes voices and levels on to the
 * output, where the tests read them. Engine steps carry time, level changes and destroyed sources
 * forward.
 */
#include "engine/platform/headless/NullAudioOutput.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace tf::engine;

namespace {

// The samples are a constant 0.5, and what matters is their number, which sets how long the clip
// lasts. LoudestGain still reports 1 for such a clip, as it reflects the voice's level and not its
// samples.
AudioClipPtr Tone(const std::string& name, float seconds) {
    return std::make_shared<AudioClip>(
        name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.5f));
}

// A headless engine, whose audio system has no sound card and feeds the null output instead.
class NullAudioOutputTest : public ::testing::Test {
protected:
    // The name serves for the object and the clip alike, and StartCount looks starts up by it.
    AudioSource* Source(const std::string& clip, float seconds, AudioMixerGroup* group = nullptr) {
        auto* s = GameObject::Create(clip)->AddComponent<AudioSource>();
        s->clip = Tone(clip, seconds);
        s->outputAudioMixerGroup = group;
        return s;
    }
    NullAudioOutput& Output() {
        // The cast to a reference throws if the engine has opened some other kind of output, which
        // fails the test at once.
        return dynamic_cast<NullAudioOutput&>(*engine.System<AudioSystem>().Output());
    }

    Engine engine{std::make_unique<HeadlessBackend>(0.1)};
};

TEST_F(NullAudioOutputTest, CountsEveryStartByClipAndEndsVoicesWithTheirSources) {
    ASSERT_NE(dynamic_cast<NullAudioOutput*>(engine.System<AudioSystem>().Output()), nullptr);
    AudioSource* pop = Source("pop", 0.25f);
    AudioSource* music = Source("music", 5);
    pop->Play();
    pop->Play(); // a restart is a new start
    music->Play();
    EXPECT_EQ(Output().StartCount(), 3);
    EXPECT_EQ(Output().StartCount("pop"), 2);
    EXPECT_EQ(Output().StartCount("music"), 1);
    EXPECT_EQ(Output().StartCount("never"), 0);
    EXPECT_FLOAT_EQ(Output().LoudestGain(), 1);

    // Four steps of 0.1 s make 0.4 s, past the 0.25 s pop but far from the end of the 5 s music.
    engine.Step(4); // the pop is over, the music plays on
    EXPECT_FALSE(pop->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
    music->Stop();
    EXPECT_FLOAT_EQ(Output().LoudestGain(), 0) << "no voice is left sounding";
}

TEST_F(NullAudioOutputTest, VoicesFollowTheirMixerGroupsLevel) {
    AudioMixer& mixer = engine.System<AudioSystem>().Mixer();
    AudioMixerGroup& music = mixer.AddGroup("Background", "Background_Volume");
    AudioSource* source = Source("music", 5, &music);
    mixer.SetFloat("Background_Volume", AudioMixer::kSilentDb);
    source->Play();
    EXPECT_EQ(Output().StartCount("music"), 1) << "a silenced voice still starts";
    EXPECT_FLOAT_EQ(Output().LoudestGain(), 0);

    // 0 decibels is full level, a gain of 1. The step is needed before the voice already playing
    // is checked against it.
    mixer.SetFloat("Background_Volume", 0);
    engine.Step();
    EXPECT_FLOAT_EQ(Output().LoudestGain(), 1) << "raising the level reaches a voice already playing";
    // The output is read only after another step, which gives the engine a frame to remove the
    // object and end its voice. The source pointer must not be used from here on.
    Destroy(&source->GetGameObject());
    engine.Step();
    EXPECT_FLOAT_EQ(Output().LoudestGain(), 0) << "a destroyed source leaves no voice behind";
}

} // namespace
