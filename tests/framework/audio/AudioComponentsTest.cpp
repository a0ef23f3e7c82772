/*
 * Drives the components that start sounds by themselves, namely looping background music, a sound
 * on switch-on and button sounds, through a headless scene. The tests add a component to a game
 * object, step the engine frame by frame and then look at the audio sources found in the world.
 * Sounds are looked up by id in the configuration given to StartScene, and the fixture's polling
 * helpers turn the world's sources into lists to compare.
 */
#include "AudioTestScene.h"

#include "engine/audio/AudioSource.h"
#include "framework/audio/BackgroundAudio.h"
#include "framework/audio/ButtonAudio.h"
#include "framework/audio/EnableAudio.h"

#include <vector>

using namespace tf;
using namespace tf::testing;
using engine::AudioSource;
using engine::GameObject;

namespace {

class AudioComponentsTest : public AudioTestScene {
protected:
    // Names of the clips that started playing, in order, polled once a frame.
    std::vector<std::string> Record(float seconds) {
        std::vector<std::string> started;
        for (float t = 0; t < seconds; t += kFrame) {
            engine.Step();
            // A source that began in this step has played for at most one frame, and the 1% slack
            // absorbs rounding. Stepping comes before polling, so a clip already under way when
            // recording begins is not counted.
            for (AudioSource* s : engine.world.FindObjectsOfType<AudioSource>())
                if (s->IsPlaying() && s->Time() <= kFrame * 1.01f) started.push_back(s->clip->Name());
        }
        return started;
    }
    std::vector<AudioSource*> Playing() const {
        std::vector<AudioSource*> out;
        for (AudioSource* s : engine.world.FindObjectsOfType<AudioSource>())
            if (s->IsPlaying()) out.push_back(s);
        return out;
    }
};

TEST_F(AudioComponentsTest, BackgroundMusicStartsAfterItsDelayAndPlaysItsClipsInTurn) {
    AudioController& audio = StartScene({{"music", {Clip("verse", 2), Clip("chorus", 2)}}});
    auto* music = GameObject::Create("music")->AddComponent<BackgroundAudio>();
    music->SFX = "music";
    music->StartDelay = 0.5f;

    // The music is due at 1.1 + 0.5 = 1.6 s. This stops at frame 93 (1.55 s), and the next six
    // frames reach 1.65 s.
    Seconds(1.55f);
    EXPECT_TRUE(Playing().empty()) << "nothing before 1.1 s plus the delay";
    Seconds(0.1f);
    auto playing = Playing();
    ASSERT_EQ(playing.size(), 1u);
    AudioSource& first = *playing[0];
    EXPECT_EQ(first.outputAudioMixerGroup, audio.BackgrundAudioMixerGroup);
    EXPECT_EQ(first.pitch, 1.0f);
    EXPECT_EQ(first.spatialBlend, 0);

    std::string next = first.clip->Name() == "verse" ? "chorus" : "verse";
    // Recording covers about 1.65 s to 5.75 s. With 2 s clips the changes fall near 3.6 s and 5.6
    // s, which makes two starts.
    auto started = Record(4.1f);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], next);
    EXPECT_EQ(started[1], first.clip->Name());
}

TEST_F(AudioComponentsTest, BackgroundMusicWithAnUnknownIdGivesUp) {
    StartScene({});
    auto* music = GameObject::Create("music")->AddComponent<BackgroundAudio>();
    music->SFX = "not_configured";
    Seconds(3);
    // The id becomes playable after the component has looked for it, so the silence that follows
    // shows that it doesn't keep retrying.
    AudioConfig::GetCache().insert_or_assign("not_configured", AudioMap{"not_configured", {Clip("late")}});
    Seconds(5);
    EXPECT_EQ(SourceCount(), 0u);
}

TEST_F(AudioComponentsTest, SwitchingOnPlaysOnceInTheNextLateStep) {
    StartScene({{"appear", {Clip("appear")}}});
    auto* go = GameObject::Create("panel");
    // Switched off before the component is added, so that adding it doesn't count as a switch-on.
    go->SetActive(false);
    go->AddComponent<EnableAudio>()->SFX = "appear";
    engine.Step();
    EXPECT_EQ(SourceCount(), 0u) << "an object that starts switched off is silent";

    go->SetActive(true);
    engine.Step();
    auto playing = Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->spatialBlend, 0);
    EXPECT_NE(playing[0]->pitch, 1.0f) << "switch-on sounds vary in pitch";
    engine.Step(3);
    EXPECT_EQ(SourceCount(), 1u) << "played once per switch-on";

    go->SetActive(false);
    go->SetActive(true);
    engine.Step();
    // The first 0.25 s sound is only a few frames old and plays on although its panel was switched
    // off, so the second overlaps it.
    EXPECT_EQ(Playing().size(), 2u);
}

TEST_F(AudioComponentsTest, SwitchOnSoundNeedsAnIdAndAController) {
    auto* silent = GameObject::Create("silent")->AddComponent<EnableAudio>();
    silent->SFX = "appear";
    engine.Step(); // no controller in this scene yet
    StartScene({{"appear", {Clip("appear")}}});
    GameObject::Create("empty")->AddComponent<EnableAudio>();
    engine.Step(2);
    EXPECT_EQ(SourceCount(), 0u);
}

TEST_F(AudioComponentsTest, ButtonPlaysFlatUnvariedClickAndHoverSounds) {
    StartScene({{"button_click", {Clip("click")}}, {"button_hover", {Clip("hover")}}});
    auto* button = GameObject::Create("button")->AddComponent<ButtonAudio>();
    // No ids are set and no frame is stepped: the component's default ids match the configured
    // ones, and the sounds start within the calls.
    button->OnPress();
    button->OnHoverEnter();
    auto playing = Playing();
    ASSERT_EQ(playing.size(), 2u);
    std::set<std::string> names;
    for (AudioSource* s : playing) {
        names.insert(s->clip->Name());
        EXPECT_EQ(s->pitch, 1.0f);
        EXPECT_EQ(s->spatialBlend, 0);
    }
    EXPECT_EQ(names, (std::set<std::string>{"click", "hover"}));
}

} // namespace
