/*
 * Shared base for the audio tests: it runs an engine without a real device, fills the scene with
 * sounds and moves time in whole frames. Tests call StartScene to get a controller and then step
 * the engine.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "framework/audio/AudioConfig.h"
#include "framework/audio/AudioController.h"
#include "framework/core/ScriptableInstance.h"
#include "framework/core/Singleton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tf::testing {

constexpr float kFrame = 1.0f / 60;

// A silent clip of an exact length.
inline engine::AudioClipPtr Clip(const std::string& name, float seconds = 0.25f) {
    // The samples are zero-initialised, and a fraction of a sample is cut off.
    return std::make_shared<engine::AudioClip>(
        name, std::vector<float>(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate)));
}

// A headless scene with its own save folder, a registry holding one audio configuration and the
// audio controller, as a game scene has them.
class AudioTestScene : public ::testing::Test {
protected:
    AudioTestScene()
        : engine(std::make_unique<engine::HeadlessBackend>(),
                 engine::EngineConfig{
                     .seed = 7, .dataDir = FreshDataDir(), .resourcesDir = TICKFORGE_TEST_RESOURCES}) {
        Singletons::ResetAllForTests();
    }
    // Runs before the engine member is destroyed, so the singletons are let go while the engine
    // still exists.
    ~AudioTestScene() override { Singletons::ResetAllForTests(); }

    AudioController& StartScene(std::vector<AudioMap> sounds) {
        auto config = std::make_shared<AudioConfig>();
        config->AudioClips = std::move(sounds);
        // The registry goes in before the controller, so the sounds are configured by the time it
        // starts.
        engine::GameObject::Create("registry")
            ->AddComponent<ScriptableInstance>(std::vector<std::shared_ptr<ConfigAsset>>{config});
        return *engine::GameObject::Create("audio")->AddComponent<AudioController>();
    }

    // Rounds to the nearest frame, so a quotient just under 6 for 0.1 s still gives 6 steps.
    void Seconds(float s) { engine.Step(static_cast<int>(s / kFrame + 0.5f)); }

    size_t SourceCount() const { return engine.world.FindObjectsOfType<engine::AudioSource>(true).size(); }

    engine::Engine engine;

private:
    // Static because it runs while the engine member is still being built. Emptying the folder
    // keeps volumes saved by an earlier run out of the test.
    static std::filesystem::path FreshDataDir() {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        auto dir = std::filesystem::path(TICKFORGE_TEST_BINARY_DIR) / "audio-data" /
                   (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }
};

} // namespace tf::testing
