/*
 * Checks how an id is turned into a template name, with duplicates, unknown ids and random choice,
 * and then that the config files shipped with the game are filled in properly. The first fixture
 * registers a config built in code and gets it back through its type. The second points the engine
 * at the real resource folder and loads the files from there.
 */
#include "framework/core/PrefabConfig.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "framework/core/ScriptableInstance.h"
#include "framework/core/VFXConfig.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace tf::engine;
using tf::PrefabConfig;
using tf::PrefabMap;

namespace {

class PrefabConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCaptured(); }

    // Reached by type through the scene's registry, which initialises it.
    PrefabConfig* Register(std::vector<PrefabMap> prefabs) {
        auto config = std::make_shared<PrefabConfig>();
        config->prefabs = std::move(prefabs);
        GameObject::Create("registry")
            ->AddComponent<tf::ScriptableInstance>(std::vector<std::shared_ptr<tf::ConfigAsset>>{config});
        return PrefabConfig::Instance();
    }

    Engine engine{std::make_unique<HeadlessBackend>()};
};

TEST_F(PrefabConfigTest, UnknownOrEmptyIdIsLoggedAndGivesNothing) {
    PrefabConfig* config = Register({{"hollow_gear", {}}});
    ASSERT_NE(config, nullptr);
    // Two ways to find nothing: an id that was never registered, and one registered with an empty
    // list of templates.
    for (const char* id : {"no_such_gear", "hollow_gear"}) {
        SCOPED_TRACE(id);
        Log::ClearCaptured();
        EXPECT_EQ(config->GetPrefab(id), std::nullopt);
        EXPECT_TRUE(Log::WasLogged(std::string("Can't find prefab id or prefab reference : ") + id,
                                   spdlog::level::err));
    }
}

TEST_F(PrefabConfigTest, LaterIdReplacesEarlier) {
    PrefabConfig* config = Register({{"relay_gear", {"relay_old"}}, {"relay_gear", {"relay_new"}}});
    // Were the two entries merged, each draw would give the old template half the time; twenty
    // draws in a row would miss it about once in a million runs.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(config->GetPrefab("relay_gear"), "relay_new");
}

TEST_F(PrefabConfigTest, PicksAmongTheIdsTemplatesUniformly) {
    PrefabConfig* config = Register({{"varied_unit", {"look_a", "look_b", "look_c"}}});
    std::map<std::string, int> picks;
    const int draws = 3000;
    // An empty result would be counted under the name "" and show up as an extra key in the size
    // check.
    for (int i = 0; i < draws; ++i)
        picks[config->GetPrefab("varied_unit").value_or("")]++;
    ASSERT_EQ(picks.size(), 3u);
    for (auto& [name, count] : picks) {
        SCOPED_TRACE(name);
        // About 1000 picks each, give or take 166. The standard deviation is about 26, so chance
        // alone practically never fails this.
        EXPECT_NEAR(count, draws / 3, draws / 3 / 6);
    }
}

class ShippedConfigTest : public ::testing::Test {
protected:
    // Static, because it is called while the engine member is being initialised.
    static EngineConfig Config() {
        EngineConfig config;
        config.resourcesDir = TICKFORGE_TEST_RESOURCES;
        return config;
    }
    Engine engine{std::make_unique<HeadlessBackend>(), Config()};
};

// Both maps share one shape: id and engine templates.
template <class Config, class Entries>
void ExpectEveryIdHasTemplates(const char* asset, Entries Config::*entries) {
    // The lists have different names in the two configs, so the caller passes a pointer to the
    // member.
    SCOPED_TRACE(asset);
    Config config;
    ASSERT_TRUE(tf::LoadConfigAsset(asset, config));
    // Without this an empty list would pass, as the loop would have nothing to check. A failed
    // ASSERT leaves just this helper, so the other file is still checked.
    ASSERT_FALSE((config.*entries).empty());
    for (auto& entry : config.*entries) {
        SCOPED_TRACE(entry.id);
        EXPECT_FALSE(entry.id.empty());
        EXPECT_FALSE(entry.prefabs.empty());
        for (auto& templateId : entry.prefabs)
            EXPECT_FALSE(templateId.empty());
    }
}

TEST_F(ShippedConfigTest, TemplateAndEffectMapsLoadAndEveryIdHasTemplates) {
    ExpectEveryIdHasTemplates("PrefabConfig", &PrefabConfig::prefabs);
    ExpectEveryIdHasTemplates("VFXConfig", &tf::VFXConfig::map);
}

} // namespace
