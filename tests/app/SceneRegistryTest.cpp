/*
 * Holds the game's configuration files against what a running game makes of them. The fixture
 * starts a game on a resource folder and opens scenes in it. One test walks through every
 * registered scene and compares its sounds, prefabs, widgets and effects with the shipped JSON.
 * Another breaks one file at a time in a copy of the resources and expects
 * SceneRegistry::FindProblems to point at the spot, while the menu still opens. The last expects
 * no problems at all in the shipped files.
 */
#include "app/SceneRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "framework/audio/AudioConfig.h"
#include "framework/audio/AudioController.h"
#include "framework/contextui/ContextUIConfig.h"
#include "framework/core/PrefabConfig.h"
#include "framework/core/ScriptableInstance.h"
#include "framework/core/VFXConfig.h"
#include "tests/app/AppTestRuns.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace tf::app {
namespace {

namespace fs = std::filesystem;

// Reads the file straight from the shipped resources, not through the game, so the expected values
// do not depend on the code under test. A file that cannot be opened makes the parser throw, which
// fails the test.
nlohmann::json Shipped(const std::string& asset) {
    std::ifstream in(fs::path(TICKFORGE_TEST_RESOURCES) / "config" / (asset + ".json"));
    return nlohmann::json::parse(in);
}

// A list of a shipped asset, by value: a loop over a part of a temporary would read freed memory.
nlohmann::json ShippedList(const std::string& asset, const std::string& list) {
    return Shipped(asset)[list];
}

// The game's engine with every scene it can open registered, as a run of the executable has it.
class SceneRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { Start(TICKFORGE_TEST_RESOURCES); }
    void TearDown() override { game.reset(); }
    // Ends the game that is running and starts one on the given resources. The engine pointer
    // belongs to that game, so it is renewed here each time. SetUp uses the shipped folder, and
    // the test with broken assets calls this again for each case.
    void Start(const fs::path& resources) {
        game.reset();
        engine = game.emplace(resources).engine.get();
    }
    // Checked in the frame the scene is built: some go on to another scene by themselves.
    void Open(const std::string& scene) {
        engine->scenes.LoadScene(scene);
        engine->Step(1);
        ASSERT_EQ(engine->scenes.ActiveSceneName(), scene);
    }

    // Optional, so that a test can end one game and start another within the same fixture.
    std::optional<testing::HeadlessGame> game;
    engine::Engine* engine = nullptr;
};

TEST_F(SceneRegistryTest, EverySceneStartsWithEveryAssetOfItsRegistryInitialised) {
    const int scenes = engine->scenes.SceneCount();
    // Only a lower limit: a scene added later is picked up by the loop without a change here.
    ASSERT_GE(scenes, 5) << "boot, menu, intro, demo and combat at least";
    for (int index = 0; index < scenes; ++index) {
        const std::string name = engine->scenes.NameOf(index);
        SCOPED_TRACE(name);
        AudioConfig::GetCache().clear(); // what the scene finds, it initialised itself
        Open(name);
        ScriptableInstance* registry = ScriptableInstance::Instance();
        ASSERT_NE(registry, nullptr);
        ASSERT_NE(AudioController::Instance(), nullptr);
        AudioConfig* audio = AudioConfig::Instance();
        PrefabConfig* prefabs = PrefabConfig::Instance();
        VFXConfig* effects = VFXConfig::Instance();
        ContextUIConfig* widgets = ContextUIConfig::Instance();
        // The pointers are used without further checks below, so a missing one has to stop the
        // test here.
        ASSERT_TRUE(audio && prefabs && effects && widgets);

        for (const auto& entry : ShippedList("AudioConfig", "AudioClips")) {
            const std::string id = entry["id"];
            // Asserted first because the next line uses the result of GetAudio directly. Only the
            // number of clips under the id is compared, not which clips they are.
            ASSERT_TRUE(AudioConfig::ContainsAudio(id)) << id;
            EXPECT_EQ(AudioConfig::GetAudio(id)->audioClip.size(), entry["audioClip"].size()) << id;
        }
        for (const auto& entry : ShippedList("PrefabConfig", "prefabs"))
            EXPECT_EQ(prefabs->GetPrefab(entry["id"]), entry["prefabs"][0].get<std::string>());
        for (const auto& entry : ShippedList("ContextUIConfig", "map")) {
            // Two links are followed: the id has to lead to an entry, and the template that entry
            // names has to be registered in this engine.
            const ContextUIMap* widget = widgets->GetContextUI(entry["id"]);
            ASSERT_NE(widget, nullptr) << entry["id"];
            EXPECT_TRUE(engine->templates.Has(widget->ContextUi)) << widget->ContextUi;
        }
        for (const auto& entry : ShippedList("VFXConfig", "map")) {
            const std::string id = entry["id"], prefab = entry["prefabs"][0];
            if (!engine->templates.Has(prefab)) continue; // reported by the data check
            engine::GameObject* effect = effects->Spawn(id, {});
            ASSERT_NE(effect, nullptr) << id;
            // The spawned object carries its template's name, which shows that the id led to the
            // first prefab listed for it and not just to some effect.
            EXPECT_EQ(effect->Name(), prefab);
        }
    }
}

// A designer's slip in one asset: the game still starts and says where the slip is.
TEST_F(SceneRegistryTest, ABrokenAssetIsReportedWithItsFileAndPathAndTheSceneStillOpens) {
    // One way to damage one asset. The change is applied to the parsed file, and the text in where
    // has to appear somewhere in one reported problem, so it may be just the part that matters,
    // such as the file name or the path in it.
    struct Case {
        const char* name;
        const char* asset;
        std::function<void(nlohmann::json&)> change; // nullptr: the file is gone
        const char* where;
    };
    // Paths count from zero. The unknown sound goes into the first clip of the third entry, so the
    // report has to say /AudioClips/2/audioClip/0.
    const Case cases[] = {
        {"missing", "VFXConfig", nullptr, "config/VFXConfig.json: the asset is missing"},
        {"mistyped", "PrefabConfig", [](nlohmann::json& j) { j["prefabs"][1]["prefabs"] = "x"; },
         "/prefabs/1/prefabs"},
        {"unknown sound", "AudioConfig",
         [](nlohmann::json& j) { j["AudioClips"][2]["audioClip"][0] = "kazoo"; },
         "config/AudioConfig.json: /AudioClips/2/audioClip/0: no sound \"kazoo\""},
        {"unknown template", "VFXConfig",
         [](nlohmann::json& j) { j["map"][0]["prefabs"][0] = "nothing_vfx"; },
         "config/VFXConfig.json: /map/0/prefabs/0: no template \"nothing_vfx\""},
        {"unknown widget", "ContextUIConfig",
         [](nlohmann::json& j) { j["map"][3]["ContextUi"] = "nothing_ui"; },
         "config/ContextUIConfig.json: /map/3/ContextUi: no template \"nothing_ui\""},
        {"a service's setting mistyped", "InternetConnectivityCheck",
         [](nlohmann::json& j) { j["CheckPeriod"] = "often"; }, "config/InternetConnectivityCheck.json:"},
        {"a service's settings missing", "NotificationsManager", nullptr,
         "config/NotificationsManager.json: the asset is missing"},
        {"missing dialogs", "DialogDataManager", nullptr,
         "config/DialogDataManager.json: the asset is missing"},
        {"unknown dialog text", "DialogDataManager",
         [](nlohmann::json& j) { j["DialogDatas"][1]["Texts"][0]["Title"] = "no_such_title"; },
         "config/DialogDataManager.json: /DialogDatas/1/Texts/0/Title: no text \"no_such_title\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a full copy of its own, so the shipped files stay untouched and only one
        // thing is broken at a time.
        engine::ScratchFolder copy;
        fs::copy(TICKFORGE_TEST_RESOURCES, copy.path, fs::copy_options::recursive);
        fs::path file = copy.path / "config" / (std::string(c.asset) + ".json");
        if (c.change) {
            nlohmann::json json = Shipped(c.asset);
            c.change(json);
            // The stream is a temporary and closes at the end of this statement, so the file is
            // complete on disk before the game below reads it.
            std::ofstream(file) << json.dump(2);
        } else {
            fs::remove(file);
        }
        Start(copy.path);
        bool named = false;
        // Searches all the problems and not just the first, since one slip may be reported next to
        // others. It has to come after Start, which puts the game on the damaged copy.
        for (const DataProblem& problem : SceneRegistry::FindProblems())
            named = named || problem.ToString().find(c.where) != std::string::npos;
        EXPECT_TRUE(named) << c.where;

        Open("Menu_Scene");
        EXPECT_NE(ScriptableInstance::Instance(), nullptr);
        EXPECT_NE(AudioController::Instance(), nullptr);
    }
}

TEST_F(SceneRegistryTest, TheShippedAssetsNameOnlySoundsAndTemplatesThatExist) {
    std::vector<std::string> problems;
    for (const DataProblem& problem : SceneRegistry::FindProblems())
        problems.push_back(problem.ToString());
    // Compared with an empty list instead of checking the size, so a failure prints each problem
    // with its place.
    EXPECT_EQ(problems, std::vector<std::string>{}) << "every sound and template they name exists";
}

} // namespace
} // namespace tf::app
