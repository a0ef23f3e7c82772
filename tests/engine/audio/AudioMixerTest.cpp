/*
 * Checks how the mixer turns decibel levels into gains along the path from a group to the master,
 * and how levels are set and read by exposed parameter name. A gain is 10^(dB/20), multiplied by
 * the master's own gain.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tf::engine;

namespace {

TEST(AudioMixerTest, ExposedVolumesSetTheGainOfTheirGroupThroughTheMaster) {
    AudioMixer mixer;
    AudioMixerGroup& sfx = mixer.AddGroup("SFX", "SFX_Volume");
    AudioMixerGroup& music = mixer.AddGroup("Background", "Background_Volume");
    EXPECT_EQ(sfx.parent, &mixer.Master());
    EXPECT_EQ(&mixer.AddGroup("SFX"), &sfx); // asking again finds the same bus

    ASSERT_TRUE(mixer.SetFloat("SFX_Volume", -6.0206f));
    EXPECT_NEAR(mixer.Gain(&sfx), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(mixer.Gain(&music), 1.0f);

    // Both buses now stand at about half, so the group comes out at 0.5 * 0.5 = 0.25. A null group
    // means the master alone, hence 0.5.
    mixer.Master().volumeDb = -6.0206f;
    EXPECT_NEAR(mixer.Gain(&sfx), 0.25f, 1e-4f);
    EXPECT_NEAR(mixer.Gain(nullptr), 0.5f, 1e-4f);

    float db = 0;
    ASSERT_TRUE(mixer.GetFloat("SFX_Volume", db));
    EXPECT_NEAR(db, -6.0206f, 1e-4f);
}

TEST(AudioMixerTest, UnknownParametersAreRefused) {
    AudioMixer mixer;
    mixer.AddGroup("SFX", "SFX_Volume");
    float db = 123;
    // Parameter names are case-sensitive, and the master exposes none here by default. A refused
    // read leaves the caller's variable as it was, so db keeps 123.
    EXPECT_FALSE(mixer.SetFloat("Sfx_Volume", -10));
    EXPECT_FALSE(mixer.GetFloat("Master_Volume", db));
    EXPECT_EQ(db, 123);
}

TEST(AudioMixerTest, LevelsStayWithinTheMixersRange) {
    struct Case {
        float set;
        float stored;
        float gain;
    };
    const Case cases[] = {
        {-80, -80, 0},
        {-200, -80, 0},
        {std::numeric_limits<float>::quiet_NaN(), -80, 0},
        {-std::numeric_limits<float>::infinity(), -80, 0},
        {0, 0, 1},
        {50, 20, 10},
    };
    AudioMixer mixer;
    AudioMixerGroup& g = mixer.AddGroup("SFX", "SFX_Volume");
    for (const Case& c : cases) {
        // A level out of range is accepted and clamped, not refused: 50 is stored as 20, a gain of
        // 10^(20/20) = 10. NaN must end at the floor of -80, since it would otherwise spread into
        // every gain computed from it.
        ASSERT_TRUE(mixer.SetFloat("SFX_Volume", c.set));
        EXPECT_EQ(g.volumeDb, c.stored) << "set " << c.set;
        EXPECT_NEAR(mixer.Gain(&g), c.gain, 1e-4f) << "set " << c.set;
    }
}

} // namespace
