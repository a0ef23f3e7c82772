/*
 * Checks that the clip library does its work late and only once: registering stores a recipe, the
 * first request runs it, and later requests share the same clip. A clip can put off its samples in
 * the same way until someone reads them or they are rendered ahead. The library is static and
 * shared by the tests, so each one registers under a name of its own.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace tf::engine;

namespace {

struct CountingRecipe {
    // A pointer, so calls made through any copy of the recipe are counted in the test's own
    // variable.
    int* built;
    float level;
    AudioClipPtr operator()(const std::string& name) const {
        ++*built;
        return std::make_shared<AudioClip>(name, std::vector<float>(100, level));
    }
};

TEST(AudioClipLibraryTest, ARegisteredRecipeIsBuiltOnceUnderItsName) {
    int built = 0;
    AudioClipLibrary::Register("test_once", CountingRecipe{&built, 0.5f});
    EXPECT_TRUE(AudioClipLibrary::Has("test_once"));
    EXPECT_EQ(built, 0) << "nothing is synthesised before it is asked for";
    AudioClipPtr clip = AudioClipLibrary::Get("test_once");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "test_once");
    EXPECT_EQ(AudioClipLibrary::Get("test_once"), clip);
    EXPECT_EQ(built, 1);
    auto names = AudioClipLibrary::Names();
    // The list is searched, not compared whole, because other names may be registered in the same
    // process.
    EXPECT_NE(std::find(names.begin(), names.end(), "test_once"), names.end());
}

TEST(AudioClipLibraryTest, RegisteringAgainReplacesTheRecipeAndItsClip) {
    int built = 0;
    AudioClipLibrary::Register("test_again", CountingRecipe{&built, 0.1f});
    AudioClipPtr first = AudioClipLibrary::Get("test_again");
    AudioClipLibrary::Register("test_again", CountingRecipe{&built, 0.9f});
    AudioClipPtr second = AudioClipLibrary::Get("test_again");
    ASSERT_NE(second, nullptr);
    // The first clip is still held here, so its address cannot be reused and different pointers do
    // mean different clips.
    EXPECT_NE(first, second);
    EXPECT_FLOAT_EQ(second->Samples()[0], 0.9f);
    // Both recipes share one counter: one build each gives 2.
    EXPECT_EQ(built, 2);
}

TEST(AudioClipLibraryTest, UnknownNamesHaveNoClip) {
    EXPECT_FALSE(AudioClipLibrary::Has("trombone"));
    EXPECT_EQ(AudioClipLibrary::Get("trombone"), nullptr);
}

} // namespace

// A synthesised clip is timed by its length before its samples exist; a silent run never makes
// them, and a heard one makes them once, however many threads ask at the same moment.
TEST(AudioClipLibraryTest, ClipSamplesAreMadeOnceOnFirstUseOrAhead) {
    // Atomic because the samples may be made on another thread than the one that reads the count.
    std::atomic<int> made = 0;
    auto recipe = [&made](const std::string& name) {
        return std::make_shared<AudioClip>(name, 4410, [&made] {
            ++made;
            return std::vector<float>(4410, 0.25f);
        });
    };
    AudioClipLibrary::Register("test_lazy", recipe);
    AudioClipPtr clip = AudioClipLibrary::Get("test_lazy");
    // 4410 samples at 44100 per second last 0.1 s, worked out from the declared count while no
    // sample exists yet.
    EXPECT_FLOAT_EQ(clip->Length(), 0.1f);
    EXPECT_EQ(made, 0);

    AudioClipLibrary::RenderAhead();
    std::vector<std::jthread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&clip] { EXPECT_FLOAT_EQ(clip->Samples().back(), 0.25f); });
    // Destroying a jthread joins it, so all four reads have finished before the count is checked.
    readers.clear();
    EXPECT_EQ(made, 1);
}
