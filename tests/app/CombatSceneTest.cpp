#include "app/CombatSceneBuilder.h"
#include "app/GameServices.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "game/combat/CombatPhysics.h"
#include "tests/app/AppTestRuns.h"

#include <gtest/gtest.h>

namespace tf::app {
namespace {

TEST(CombatSceneTest, TheCombatStepsItsPhysicsWithTheCombatSettings) {
    testing::StartOverAsAFreshProcess();
    engine::ScratchFolder folder;
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(),
                          {.dataDir = folder.path, .resourcesDir = TICKFORGE_TEST_RESOURCES});
    InstallGameServices(engine);
    RegisterCombatScene(engine);
    engine.scenes.LoadScene(kCombatScene);
    engine.Step(2);
    const auto& settings = engine.System<engine::PhysicsWorld>().CurrentSettings();
    EXPECT_EQ(settings.velocityIterations, kCombatPhysics.velocityIterations);
    EXPECT_EQ(settings.positionIterations, kCombatPhysics.positionIterations);
    EXPECT_EQ(settings.continuous, kCombatPhysics.continuous);
}

} // namespace
} // namespace tf::app
