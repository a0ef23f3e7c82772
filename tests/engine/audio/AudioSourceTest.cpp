/*
 * Checks the life of a playing sound without a sound card, by stepping the engine and reading each
 * source's position. Every frame lasts 0.1 s, so clip lengths are chosen to end between frames and
 * the expected positions follow by arithmetic. The sources play through the engine's audio system,
 * whose playing count shows whether a sound was really let go.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/platform/headless/NullAudioOutput.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tf::engine;

namespace {

// A clip of exactly `seconds` at the engine's sample rate.
AudioClipPtr Silence(float seconds) {
    // The cast drops any fraction of a sample; 0.35 s gives about 15435 of them, all zero.
    return std::make_shared<AudioClip>(
        "test", std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate)));
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource* MakeSource(float seconds) {
        auto* s = GameObject::Create("source")->AddComponent<AudioSource>();
        s->clip = Silence(seconds);
        return s;
    }
    // The engine's initialiser below takes ownership of this pointer, so it must be declared first
    // and must not be deleted here. The argument is the 0.1 s frame length.
    HeadlessBackend* backend = new HeadlessBackend(0.1);
    Engine engine{std::unique_ptr<Backend>(backend)};
};

TEST_F(AudioSourceTest, HeadlessPlaybackRunsWithoutASoundCard) {
    AudioSource* s = MakeSource(0.35f);
    s->Play();
    EXPECT_NE(dynamic_cast<NullAudioOutput*>(engine.System<AudioSystem>().Output()), nullptr)
        << "no sound card: the null output";
    EXPECT_TRUE(s->IsPlaying());
    // Three frames reach 0.3 s of a 0.35 s clip; the fourth passes the end and frees the voice.
    engine.Step(3);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.3f, 1e-4f);
    engine.Step();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(engine.System<AudioSystem>().PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, PlaybackFollowsPitchAndRealTime) {
    AudioSource* fast = MakeSource(0.35f);
    fast->pitch = 2;
    AudioSource* slow = MakeSource(0.35f);
    slow->pitch = 0.5f;
    fast->Play();
    slow->Play();
    Time::SetTimeScale(0); // a paused game clock does not hold the sound
    // In 0.2 s of real time the fast source covers 0.4 s, past its 0.35 s clip, while the slow one
    // covers 0.1 s.
    engine.Step(2);
    EXPECT_FALSE(fast->IsPlaying());
    EXPECT_TRUE(slow->IsPlaying());
    EXPECT_NEAR(slow->Time(), 0.1f, 1e-4f);
}

TEST_F(AudioSourceTest, LoopingWrapsAndPlayRestarts) {
    AudioSource* s = MakeSource(0.25f);
    s->loop = true;
    s->Play();
    // 0.3 s into a 0.25 s loop leaves 0.05 s: the overshoot is carried over, not dropped at the
    // wrap.
    engine.Step(3);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.05f, 1e-4f);
    // Playing a source that already sounds rewinds it and adds no second voice.
    s->Play();
    EXPECT_EQ(s->Time(), 0);
    EXPECT_EQ(engine.System<AudioSystem>().PlayingCount(), 1u);
}

TEST_F(AudioSourceTest, SwitchingOffOrDestroyingStopsTheSound) {
    AudioSource* off = MakeSource(1);
    AudioSource* gone = MakeSource(1);
    off->Play();
    gone->Play();
    // Switching off silences the source at once, while Destroy is queued and takes effect during
    // the next frame.
    off->GetGameObject().SetActive(false);
    EXPECT_FALSE(off->IsPlaying());
    Destroy(&gone->GetGameObject());
    engine.Step();
    EXPECT_EQ(engine.System<AudioSystem>().PlayingCount(), 0u);

    off->Play(); // an inactive source stays quiet
    EXPECT_FALSE(off->IsPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClip) {
    auto* s = GameObject::Create("source")->AddComponent<AudioSource>();
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
}

} // namespace
