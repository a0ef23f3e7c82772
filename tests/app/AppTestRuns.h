#pragma once

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/GameServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/platform/headless/NullAudioOutput.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "framework/core/Singleton.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tf::app::testing {

// The command line as the executable would get it, after its name.
inline std::optional<Options> Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "tickforge");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// What a run of the executable starts with: no singleton from an earlier run (the rest of its state
// went with its engine).
inline void StartOverAsAFreshProcess() {
    Singletons::ResetAllForTests();
}

// What a headless run's sound went to: the null output, which counts every sound it started.
inline engine::NullAudioOutput& NullOutput(engine::Engine& engine) {
    return dynamic_cast<engine::NullAudioOutput&>(*engine.System<engine::AudioSystem>().Output());
}

// The game as the executable starts it, headless and in its own data folder: the game's services and
// every scene it can open, on a fresh process state that is started over again when it goes.
struct HeadlessGame {
    explicit HeadlessGame(const std::filesystem::path& resources = TICKFORGE_TEST_RESOURCES,
                          uint64_t seed = 1) {
        StartOverAsAFreshProcess();
        engine = std::make_unique<engine::Engine>(
            std::make_unique<engine::HeadlessBackend>(),
            engine::EngineConfig{.seed = seed, .dataDir = folder.path, .resourcesDir = resources});
        InstallGameServices(*engine);
        RegisterScenes(*engine);
    }
    ~HeadlessGame() {
        engine.reset();
        StartOverAsAFreshProcess();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::NullAudioOutput& Audio() { return NullOutput(*engine); }

    engine::ScratchFolder folder;
    std::unique_ptr<engine::Engine> engine;
};

// Follows both purses through a trace: each match starts them at 0, and every cogs line must add its
// delta to the total before it and leave the purse at 0 or more.
class Purses {
public:
    template <class Json>
    void Read(const Json& line) {
        if (line["ev"] == "match_start") {
            total = {{"player", 0}, {"opponent", 0}};
        } else if (line["ev"] == "cogs") {
            std::string side = line["side"];
            EXPECT_EQ(total.at(side) + line["delta"].template get<int>(), line["total"].template get<int>());
            EXPECT_GE(line["total"].template get<int>(), 0);
            total[side] = line["total"].template get<int>();
        }
    }

private:
    std::map<std::string, int> total;
};

} // namespace tf::app::testing
