/*
 * Checks how audio configurations are read from JSON and merged into the static lookup that the
 * rest of the audio code asks by id. Parsing resolves clip names through the clip library, and
 * Initialize then publishes the entries, so lookups come after it.
 */
#include "AudioTestScene.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "framework/core/ConfigAsset.h"

using namespace tf;
using namespace tf::testing;
using engine::Log;

namespace {

class AudioConfigTest : public AudioTestScene {
protected:
    // Runs after the base constructor has built the engine, so log checks see messages of the test
    // body alone.
    void SetUp() override { Log::ClearCaptured(); }
};

TEST_F(AudioConfigTest, ClipNamesResolveThroughTheClipLibrary) {
    for (const char* name : {"pop_1", "pop_2"})
        tf::engine::AudioClipLibrary::Register(name, [](const std::string& n) { return Clip(n); });
    auto config = nlohmann::json::parse(R"({"AudioClips": [
        {"id": "pop", "audioClip": ["pop_1", "no_such_clip", "pop_2"]},
        {"id": "silent", "audioClip": ["no_such_clip"]}
    ]})")
                      .get<AudioConfig>();
    ASSERT_EQ(config.AudioClips.size(), 2u);
    // The unknown name is skipped and the order kept: three names give two clips, with pop_2
    // moving up to index 1.
    ASSERT_EQ(config.AudioClips[0].audioClip.size(), 2u);
    EXPECT_EQ(config.AudioClips[0].audioClip[1]->Name(), "pop_2");
    EXPECT_TRUE(Log::WasLogged("\"pop\" names the unknown clip \"no_such_clip\"", spdlog::level::err));

    config.Initialize();
    EXPECT_TRUE(AudioConfig::ContainsAudio("pop"));
    EXPECT_FALSE(AudioConfig::ContainsAudio("silent")) << "an id with nothing to play is left out";
    EXPECT_EQ(AudioConfig::GetAudio("silent"), nullptr);
    EXPECT_TRUE(Log::WasLogged("\"silent\" has no clip", spdlog::level::err));
}

TEST_F(AudioConfigTest, LaterEntriesReplaceEarlierOnes) {
    AudioConfig first, second;
    first.AudioClips = {{"a", {Clip("a1")}}, {"a", {Clip("a2")}}, {"b", {Clip("b1")}}};
    second.AudioClips = {{"b", {Clip("b2"), Clip("b3")}}};
    first.Initialize();
    second.Initialize();
    EXPECT_EQ(AudioConfig::GetAudio("a")->audioClip[0]->Name(), "a2");
    // Replaced, not merged: merging would give three clips.
    EXPECT_EQ(AudioConfig::GetAudio("b")->audioClip.size(), 2u);
}

TEST_F(AudioConfigTest, MistypedAssetNamesTheField) {
    try {
        nlohmann::json::parse(R"({"AudioClips": [{"id": "x", "audioClip": "pop_1"}]})").get<AudioConfig>();
        ADD_FAILURE() << "a single name where a list belongs must be refused";
    } catch (const nlohmann::json::exception& e) {
        // The message must carry the path to the bad field, including the index of its entry.
        EXPECT_NE(std::string(e.what()).find("/AudioClips/0/audioClip"), std::string::npos) << e.what();
    }
}

} // namespace
