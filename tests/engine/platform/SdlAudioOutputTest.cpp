/*
 * Exercises the SDL sound output twice: directly, by filling its channels and letting priorities
 * decide who gets one, and through a whole engine whose backend opens it. The fixture selects
 * SDL's dummy driver before either test opens a device, so no sound card is needed. In the engine
 * test the path runs from an AudioSource through its mixer group and the AudioSystem to the
 * output.
 */
#include "engine/platform/sdl/SdlAudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace tf::engine;

namespace {

AudioClipPtr Beep(const std::string& name) {
    AudioSynth s;
    s.Add({.duration = 0.1f, .frequency = 880, .volume = 0.5f, .decay = 0.04f});
    return s.Render(name, 0.5f);
}

// A windowed backend without a window: what the SDL backend looks like to the audio system.
class WindowedBackend final : public Backend {
public:
    // A fixed step makes the amount of playing time per engine step predictable.
    double NextFrameTime(Engine&) override { return 1.0 / 60.0; }
    void PollEvents(Engine&) override {}
    void Render(Engine&) override {}
    Vec2 ScreenSize() const override { return {540, 960}; }
    std::unique_ptr<AudioOutput> OpenAudioOutput() override { return SdlAudioOutput::Open(); }
};

// SDL's dummy driver stands in for a sound card that takes the sound and plays it nowhere.
class SdlAudioOutputTest : public ::testing::Test {
protected:
    // SDL reads the variable when its audio starts, so it has to be set before Open. The log is
    // cleared so that the engine test judges its own messages.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::ClearCaptured();
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SdlAudioOutputTest, VoicesPlayStopAndGiveWayByPriority) {
    auto device = SdlAudioOutput::Open();
    ASSERT_NE(device, nullptr);
    AudioClipPtr clip = Beep("click");

    std::vector<VoiceId> busy;
    for (int i = 0; i < SdlAudioOutput::kChannels; ++i) {
        // Looping keeps the voices from ending by themselves, so the channels stay full for the
        // priority checks.
        busy.push_back(device->Play(*clip, {.loop = true, .priority = 128}));
        ASSERT_TRUE(busy.back());
    }
    EXPECT_FALSE(device->Play(*clip, {.priority = 200})) << "a less important sound waits its turn";

    // A lower number is more important: 200 was refused against voices at 128, while 0 takes a
    // channel from exactly one of them.
    VoiceId urgent = device->Play(*clip, {.pitch = 1.1f, .priority = 0});
    ASSERT_TRUE(urgent);
    EXPECT_TRUE(device->IsSounding(urgent));
    int stolen = 0;
    for (VoiceId v : busy)
        stolen += !device->IsSounding(v);
    EXPECT_EQ(stolen, 1);

    device->Stop(busy[(urgent.channel + 1) % SdlAudioOutput::kChannels]);
    EXPECT_TRUE(device->IsSounding(urgent)) << "an old id must not stop the voice that replaced it";
    device->Stop(urgent);
    EXPECT_FALSE(device->IsSounding(urgent));
}

TEST_F(SdlAudioOutputTest, WindowedEngineOpensTheCardAndPlaysWithoutErrors) {
    Engine engine{std::make_unique<WindowedBackend>()};
    AudioSystem& audio = engine.System<AudioSystem>();
    ASSERT_TRUE(audio.HasDevice());
    AudioMixerGroup& sfx = audio.Mixer().AddGroup("SFX", "SFX_Volume");
    audio.Mixer().SetFloat("SFX_Volume", AudioMixer::kSilentDb);

    auto* source = GameObject::Create("source")->AddComponent<AudioSource>();
    source->clip = Beep("pop");
    source->outputAudioMixerGroup = &sfx;
    source->spatialBlend = 1;
    source->Play();
    // Two steps of 1/60 s cover about 0.03 s of the 0.1 s beep, so it is still playing. Thirty
    // more bring it to about 0.53 s, well past its end.
    engine.Step(2);
    EXPECT_TRUE(source->IsPlaying());
    engine.Step(30);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(Log::WasLogged("", spdlog::level::warn));
}

} // namespace
