/*
 * Registers the game's sound recipes and examines the samples of the clips they yield. Most tests
 * walk over all registered names, so a new recipe is covered without touching them, and IsMusic
 * decides which length limit applies. The last test goes the other way: it starts from the ids in
 * its own list and checks that the shipped audio configuration resolves them to clips that are not
 * empty.
 */
#include "game/audio/GameSounds.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "framework/audio/AudioConfig.h"
#include "framework/core/ConfigAsset.h"
#include "game/audio/GameMusic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace tf;
using engine::AudioClip;
using engine::AudioClipLibrary;
using engine::AudioClipPtr;

namespace {

// The largest absolute sample, so a negative swing counts as much as a positive one. An empty clip
// gives 0.
float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.Samples())
        peak = std::max(peak, std::fabs(s));
    return peak;
}

bool IsMusic(const std::string& name) {
    return name == GameMusic::MenuId || name == GameMusic::CombatId;
}

// Registers the recipes before each test, so no test depends on another having run first.
class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override { GameSounds::Register(true); }
};

TEST_F(GameSoundsTest, EveryRecipeGivesAnAudibleCleanClip) {
    auto names = AudioClipLibrary::Names();
    // Stops here if few names are registered; otherwise the loop over an empty library would pass
    // without checking anything.
    ASSERT_GE(names.size(), 20u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = AudioClipLibrary::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        const auto& s = clip->Samples();
        ASSERT_FALSE(s.empty());
        // Needed besides the peak: std::max in Peak keeps its old value when compared with a NaN,
        // so a broken sample would go unnoticed there.
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
        float peak = Peak(*clip);
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 0.8f);
        // A jump at either end would click when the clip starts, stops or repeats.
        EXPECT_LT(std::fabs(s.front()), 0.05f);
        // Measured against the first sample, because that is the one that follows the last when a
        // clip repeats.
        EXPECT_LT(std::fabs(s.back() - s.front()), 0.05f);
    }
}

TEST_F(GameSoundsTest, EffectsAreShortAndTheMusicIsLong) {
    for (const auto& name : AudioClipLibrary::Names()) {
        float length = AudioClipLibrary::Get(name)->Length();
        // The limits leave a wide gap: a clip of length 5 fails whether it counts as music or as
        // an effect.
        if (IsMusic(name))
            EXPECT_GT(length, 10.0f) << name;
        else
            EXPECT_LT(length, 1.5f) << name;
    }
}

TEST_F(GameSoundsTest, ClipsDifferFromEachOther) {
    // Equal sample vectors collapse into one entry, so two recipes with identical output leave the
    // set smaller than the list of names.
    std::set<std::vector<float>> distinct;
    for (const auto& name : AudioClipLibrary::Names())
        distinct.insert(AudioClipLibrary::Get(name)->Samples());
    EXPECT_EQ(distinct.size(), AudioClipLibrary::Names().size());
}

// Music, not a held tone: the level rises and falls with notes and beats all through the piece, and
// no quarter of it stays quiet.
TEST_F(GameSoundsTest, BothPiecesKeepAPulseFromStartToEnd) {
    for (const char* id : {GameMusic::MenuId, GameMusic::CombatId}) {
        SCOPED_TRACE(id);
        const auto& s = AudioClipLibrary::Get(id)->Samples();
        const size_t window = AudioClip::kSampleRate / 20; // 50 ms
        std::vector<float> levels;
        // A rest shorter than a full window at the end is left out.
        for (size_t at = 0; at + window <= s.size(); at += window) {
            double sum = 0;
            for (size_t i = at; i < at + window; ++i)
                sum += s[i] * s[i];
            // Root mean square of the window: a steady level of 0.5 gives 0.5, whatever its sign.
            levels.push_back(static_cast<float>(std::sqrt(sum / window)));
        }
        // Rounds down, so up to three windows at the end are not looked at: 403 levels give
        // quarters of 100.
        const size_t quarter = levels.size() / 4;
        for (size_t q = 0; q < 4; ++q) {
            auto from = levels.begin() + static_cast<long>(q * quarter);
            auto [low, high] = std::minmax_element(from, from + static_cast<long>(quarter));
            EXPECT_GT(*high, 0.05f) << "quarter " << q;
            // A held tone has nearly equal low and high levels and fails here. Silence is caught
            // by the check above, since its high is 0.
            EXPECT_GT(*high, *low * 1.5f) << "quarter " << q << " has no rhythm";
        }
    }
    EXPECT_NE(AudioClipLibrary::Get(GameMusic::MenuId)->Length(),
              AudioClipLibrary::Get(GameMusic::CombatId)->Length());
}

TEST_F(GameSoundsTest, ShippedAudioConfigCoversEverySoundTheGameRequests) {
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(),
                          engine::EngineConfig{.resourcesDir = TICKFORGE_TEST_RESOURCES});
    // Cleared before loading, so the error check below sees what loading and initializing the
    // configuration log.
    engine::Log::ClearCaptured();
    AudioConfig config;
    ASSERT_TRUE(LoadConfigAsset("AudioConfig", config));
    config.Initialize();
    EXPECT_FALSE(engine::Log::WasLogged("AudioConfig", spdlog::level::err));
    // Ids as the configuration must spell them; a sound newly requested by the game has to be
    // added here to be covered.
    const char* requested[] = {"UnitSpawn",    "CogPlace",     "CogTurn",    "Buff",    "Heal",
                               "StarGain",     "pop",          "coin_earn",  "success", "button_click",
                               "button_hover", "unit_hit",     "unit_death", "trumpet", "small_merge_sfx",
                               "menu_music",   "combat_music", "dialog_type"};
    for (const char* id : requested) {
        SCOPED_TRACE(id);
        // Must stop the test on a missing id, because the next line dereferences the entry.
        ASSERT_TRUE(AudioConfig::ContainsAudio(id));
        for (const auto& clip : AudioConfig::GetAudio(id)->audioClip)
            EXPECT_GT(clip->Length(), 0);
    }
    EXPECT_NE(AudioConfig::GetAudio("menu_music")->audioClip[0],
              AudioConfig::GetAudio("combat_music")->audioClip[0]);
}

} // namespace
