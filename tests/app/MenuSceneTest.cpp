/*
 * Checks two things about the menu on a headless engine: that registering it is enough to make its
 * card templates known, and that its logo gear and battle button move. The second test samples
 * both over 120 frames and judges the spread of the values, not the exact curve, so timing can be
 * tuned without touching it.
 */
#include "app/GameServices.h"
#include "app/LeaguePanels.h"
#include "app/MenuLayouts.h"
#include "app/MenuSceneBuilder.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "framework/ui/Pulse.h"
#include "tests/app/AppTestRuns.h"

#include <gtest/gtest.h>

#include <set>

namespace tf::app {
namespace {

// The menu's templates come with its registration, not with each load: the data check, which loads
// no scene, looks for them.
TEST(MenuSceneTest, ItsTemplatesAreRegisteredWithTheScene) {
    testing::StartOverAsAFreshProcess();
    engine::ScratchFolder folder;
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(),
                          {.dataDir = folder.path, .resourcesDir = TICKFORGE_TEST_RESOURCES});
    RegisterMenuScene(engine);
    EXPECT_TRUE(engine.templates.Has(MenuLayouts::UnitCardId));
    EXPECT_TRUE(engine.templates.Has(LeaguePanels::CardId));
}

TEST(MenuSceneTest, TheLogoGearTicksRoundAndTheBattleButtonPulses) {
    testing::StartOverAsAFreshProcess();
    engine::ScratchFolder folder;
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(),
                          {.dataDir = folder.path, .resourcesDir = TICKFORGE_TEST_RESOURCES});
    InstallGameServices(engine);
    RegisterMenuScene(engine);
    engine.scenes.LoadScene(kMenuScene);
    engine.Step(2);
    auto* gear = engine.world.FindObjectOfType<StepTurn>();
    auto* battle = engine.world.FindObjectOfType<Pulse>();
    ASSERT_TRUE(gear && battle);
    // The search is by type and gives a single object, so the name makes sure that the pulse
    // measured is the battle button's.
    EXPECT_EQ(battle->GetGameObject().Name(), "BattleButton");
    // Angles are rounded to whole degrees and a full turn counts as none: 359.7 becomes 360 and
    // then 0. Tiny float differences at rest therefore do not pass for movement.
    std::set<int> angles;
    // Both start outside the expected range, so the first frame replaces them.
    float smallest = 10, largest = 0;
    for (int frame = 0; frame < 120; ++frame) { // two seconds
        engine.Step();
        angles.insert(static_cast<int>(std::lround(gear->GetTransform().LocalEulerAngles().z)) % 360);
        float scale = battle->GetTransform().LocalScale().x;
        smallest = std::min(smallest, scale);
        largest = std::max(largest, scale);
    }
    EXPECT_GE(angles.size(), 4u) << "it turns";
    // A swing from 1.00 to 1.05 passes. The next check caps the size, so the button cannot grow
    // without end and still pass.
    EXPECT_GT(largest - smallest, 0.04f) << "it swells and shrinks";
    EXPECT_LT(largest, 1.1f);
}

} // namespace
} // namespace tf::app
