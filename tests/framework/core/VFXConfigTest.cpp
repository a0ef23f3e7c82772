/*
 * Tests spawning of named effects from templates, with finished effects reused. The registry is
 * built by the "level" scene, so Load has to run before VFXConfig::Instance gives anything. A
 * spawned effect switches itself off after a set time, and that inactive state is what makes it
 * available to the next Spawn.
 */
#include "framework/core/VFXConfig.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/runtime/Engine.h"
#include "framework/core/AutoDestroy.h"
#include "framework/core/ScriptableInstance.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tf::engine;
using tf::AutoDestroy;
using tf::VFXConfig;

namespace {

constexpr float kEffectSeconds = 0.5f;

// A burst that switches itself off when done, as pooled effects do.
GameObject* MakeSparks() {
    auto* go = GameObject::Create("sparks");
    auto* burst = go->AddComponent<ParticleEmitter>();
    burst->duration = 0.1f;
    burst->startLifetime.constant = 0.1f;
    auto* autoDestroy = go->AddComponent<AutoDestroy>();
    autoDestroy->disableInsteadOfDestroy = true;
    // Longer than the burst itself, which emits for 0.1 s and whose particles live 0.1 s, so the
    // particles are gone before the object switches off.
    autoDestroy->destroyAfter = kEffectSeconds;
    return go;
}

class VFXConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearCaptured();
        engine.templates.Register("sparks_burst", MakeSparks);
        engine.scenes.Register("level", [this] { AddRegistry(); });
    }
    void AddRegistry() {
        auto config = std::make_shared<VFXConfig>();
        // Maps the effect name callers use to the template names it may be built from.
        config->map = {{"merge_sparks", {"sparks_burst"}}};
        GameObject::Create("registry")
            ->AddComponent<tf::ScriptableInstance>(std::vector<std::shared_ptr<tf::ConfigAsset>>{config});
    }
    void Load() {
        engine.scenes.LoadScene("level");
        engine.Step();
    }
    // Turns seconds into frames at 60 a second. The cast drops fractions, so one frame is added to
    // get past the moment: 1.0 s becomes 61 frames.
    void Seconds(float s) { engine.Step(static_cast<int>(s * 60) + 1); }

    Engine engine{std::make_unique<HeadlessBackend>()};
};

TEST_F(VFXConfigTest, ActiveEffectIsNotReusedAndAFinishedOneIs) {
    Load();
    VFXConfig* vfx = VFXConfig::Instance();
    ASSERT_NE(vfx, nullptr);
    Ref<GameObject> first = vfx->Spawn("merge_sparks", {1, 2, 0});
    Ref<GameObject> second = vfx->Spawn("merge_sparks", {3, 4, 0});
    ASSERT_TRUE(first && second);
    // The first effect is still active, so the second call must build another object.
    EXPECT_FALSE(first == second);
    EXPECT_EQ(second->GetTransform().Position(), (Vec3{3, 4, 0}));

    Seconds(kEffectSeconds + 0.5f);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->ActiveSelf()) << "switched itself off";

    GameObject* reused = vfx->Spawn("merge_sparks", {5, 6, 0});
    // The same object comes back, moved to the new place and switched on again, with its timer
    // starting over, as the last check shows.
    EXPECT_EQ(reused, first.Get());
    EXPECT_TRUE(reused->ActiveInHierarchy());
    EXPECT_EQ(reused->GetTransform().Position(), (Vec3{5, 6, 0}));
    engine.Step();
    EXPECT_TRUE(reused->GetComponent<ParticleEmitter>()->IsPlaying()) << "the effect plays again";
    Seconds(kEffectSeconds + 0.5f);
    EXPECT_FALSE(reused->ActiveSelf()) << "and finishes again";
}

TEST_F(VFXConfigTest, EffectsOfAnUnloadedSceneAreReplaced) {
    Load();
    Ref<GameObject> old = VFXConfig::Instance()->Spawn("merge_sparks", {});
    // Lets the effect finish, so it would be free for reuse if the reload below did not destroy
    // it.
    Seconds(kEffectSeconds + 0.5f);
    Load();
    EXPECT_FALSE(old);
    GameObject* fresh = VFXConfig::Instance()->Spawn("merge_sparks", {});
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
}

TEST_F(VFXConfigTest, UnknownEffectIsLoggedAndGivesNothing) {
    Load();
    // Taken after Load so that the registry object is included; an equal count at the end shows
    // that the failed call left no stray object.
    size_t objects = engine.world.ObjectCount();
    EXPECT_EQ(VFXConfig::Instance()->Spawn("no_such_effect", {}), nullptr);
    EXPECT_TRUE(Log::WasLogged("no_such_effect", spdlog::level::err));
    EXPECT_EQ(engine.world.ObjectCount(), objects);
}

} // namespace
