/*
 * Tests a registry component that holds shared config assets and lets code reach each one by its
 * type. AddRegistry puts a list of assets into the world, and the static Instance of an asset type
 * then finds the matching entry. The tests cover initialisation order, duplicates of a type,
 * misses, and how long a found asset stays cached across scenes and engines.
 */
#include "framework/core/ScriptableInstance.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "framework/core/IRequiresInitScriptable.h"
#include "framework/core/StaticScriptable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tf::engine;
using tf::ConfigAsset;
using tf::IRequiresInitScriptable;
using tf::ScriptableInstance;
using tf::StaticScriptable;

namespace {

// At file scope because the assets write to it and know nothing of the fixture. SetUp clears it,
// or names from an earlier test would remain.
std::vector<std::string> initialised;

struct Tuning : StaticScriptable<Tuning> {
    explicit Tuning(std::string n) : name(std::move(n)) {}
    std::string name;
};

// Differs from Tuning in carrying the interface that asks for Initialize, so a mixed registry
// shows that only such assets are called.
struct Lookup : StaticScriptable<Lookup>, IRequiresInitScriptable {
    explicit Lookup(std::string n) : name(std::move(n)) {}
    std::string name;
    void Initialize() override { initialised.push_back(name); }
};

std::shared_ptr<ConfigAsset> MakeTuning(const std::string& name) {
    return std::make_shared<Tuning>(name);
}
std::shared_ptr<ConfigAsset> MakeLookup(const std::string& name) {
    return std::make_shared<Lookup>(name);
}

void AddRegistry(std::vector<std::shared_ptr<ConfigAsset>> map) {
    GameObject::Create("registry")->AddComponent<ScriptableInstance>(std::move(map));
}

class ScriptableInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { initialised.clear(); }
    Engine engine{std::make_unique<HeadlessBackend>()};
};

TEST_F(ScriptableInstanceTest, RegistryInitialisesAssetsThatAskInMapOrder) {
    AddRegistry({MakeLookup("first"), MakeTuning("plain"), MakeLookup("second")});
    // No engine step comes first: adding the component is enough to initialise its assets. "plain"
    // sits between the two but leaves no entry.
    EXPECT_EQ(initialised, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ScriptableInstanceTest, AssetsAreReachedByTypeFirstOneWins) {
    EXPECT_EQ(Tuning::Instance(), nullptr) << "no registry loaded";
    AddRegistry({MakeLookup("lookup"), MakeTuning("one"), MakeTuning("two")});
    ASSERT_NE(Tuning::Instance(), nullptr);
    EXPECT_EQ(Tuning::Instance()->name, "one");
    EXPECT_EQ(Lookup::Instance()->name, "lookup");
    EXPECT_EQ(ScriptableInstance::Instance()->GetScriptable<Tuning>().get(), Tuning::Instance());
}

// A miss must not be remembered: the first lookup finds nothing, yet the registry added afterwards
// is still searched.
TEST_F(ScriptableInstanceTest, MissingTypeReadsEmptyUntilARegistryHoldsIt) {
    AddRegistry({MakeLookup("only")});
    EXPECT_EQ(Tuning::Instance(), nullptr);
    AddRegistry({MakeTuning("later")});
    ASSERT_NE(Tuning::Instance(), nullptr);
    EXPECT_EQ(Tuning::Instance()->name, "later");
}

TEST_F(ScriptableInstanceTest, SceneUnloadClearsTheCache) {
    engine.scenes.Register("menu", [] { AddRegistry({MakeTuning("menu")}); });
    engine.scenes.Register("combat", [] { AddRegistry({MakeTuning("combat")}); });
    engine.scenes.LoadScene("menu");
    engine.Step();
    ASSERT_NE(Tuning::Instance(), nullptr);
    EXPECT_EQ(Tuning::Instance()->name, "menu");
    // Both scenes hold an asset of the same type, so a cache left from "menu" would show as the
    // wrong name.
    engine.scenes.LoadScene("combat");
    engine.Step();
    ASSERT_NE(Tuning::Instance(), nullptr);
    EXPECT_EQ(Tuning::Instance()->name, "combat");
}

// Uses no fixture because it needs two engines, one after the other, with the first destroyed at
// the end of the inner block.
TEST(ScriptableInstanceEngineTest, CacheDoesNotOutliveItsEngine) {
    {
        Engine first{std::make_unique<HeadlessBackend>()};
        AddRegistry({MakeTuning("old run")});
        ASSERT_NE(Tuning::Instance(), nullptr);
    }
    Engine second{std::make_unique<HeadlessBackend>()};
    EXPECT_EQ(Tuning::Instance(), nullptr);
    AddRegistry({MakeTuning("new run")});
    ASSERT_NE(Tuning::Instance(), nullptr);
    EXPECT_EQ(Tuning::Instance()->name, "new run");
}

} // namespace
