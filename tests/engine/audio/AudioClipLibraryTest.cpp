#include "engine/audio/AudioClipLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace tf::engine;

namespace {

float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.Samples())
        peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(AudioClipLibraryTest, EveryRecipeGivesAnAudibleCleanClip) {
    auto names = AudioClipLibrary::Names();
    ASSERT_GE(names.size(), 20u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = AudioClipLibrary::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        const auto& s = clip->Samples();
        ASSERT_FALSE(s.empty());
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
        float peak = Peak(*clip);
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 0.8f);
        // A jump at either end would click when the clip starts, stops or repeats.
        EXPECT_LT(std::fabs(s.front()), 0.05f);
        EXPECT_LT(std::fabs(s.back() - s.front()), 0.05f);
    }
}

TEST(AudioClipLibraryTest, EffectsAreShortAndTheMusicLoopIsLong) {
    for (const auto& name : AudioClipLibrary::Names()) {
        float length = AudioClipLibrary::Get(name)->Length();
        if (name.starts_with("music"))
            EXPECT_GT(length, 10.0f) << name;
        else
            EXPECT_LT(length, 1.5f) << name;
    }
}

TEST(AudioClipLibraryTest, ClipsAreBuiltOnceAndDifferFromEachOther) {
    std::set<std::vector<float>> distinct;
    for (const auto& name : AudioClipLibrary::Names()) {
        EXPECT_EQ(AudioClipLibrary::Get(name), AudioClipLibrary::Get(name)) << name;
        distinct.insert(AudioClipLibrary::Get(name)->Samples());
    }
    EXPECT_EQ(distinct.size(), AudioClipLibrary::Names().size());
}

TEST(AudioClipLibraryTest, UnknownNamesHaveNoClip) {
    EXPECT_FALSE(AudioClipLibrary::Has("trombone"));
    EXPECT_EQ(AudioClipLibrary::Get("trombone"), nullptr);
    EXPECT_TRUE(AudioClipLibrary::Has("coins"));
}

} // namespace
