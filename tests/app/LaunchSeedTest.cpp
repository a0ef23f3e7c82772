/*
 * Checks that the seed, and nothing left over from an earlier run, decides how a match opens.
 * FirstMatch builds a whole headless engine for one seed, runs the combat scene for three frames
 * and writes what it finds into a string, so that two launches can be compared as plain text. The
 * first test covers where the seed comes from on the command line, the second what it leads to.
 */
#include "app/CombatSceneBuilder.h"
#include "app/GameServices.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/storage/ScratchFolder.h"
#include "game/gears/TickingGearController.h"
#include "game/gears/UserBoardController.h"
#include "game/input/GearChoiceController.h"
#include "game/input/GearHolder.h"
#include "tests/app/AppTestRuns.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tf::app {
namespace {

// What a player sees first: where each ticking gear stands and what the holders offer.
std::string FirstMatch(uint64_t seed) {
    // Must come before the engine is built. The second test calls this function eight times in one
    // process, and state kept from the call before could change the result for the same seed.
    testing::StartOverAsAFreshProcess();
    engine::ScratchFolder folder;
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(),
                          {.seed = seed, .dataDir = folder.path, .resourcesDir = TICKFORGE_TEST_RESOURCES});
    InstallGameServices(engine);
    RegisterCombatScene(engine);
    engine.scenes.LoadScene(kCombatScene);
    engine.Step(3);
    std::string seen;
    // Empty cells drop out at the null check and other gears at the cast. A ticking gear at column
    // 3, row 4 adds "ticker 3,4; ".
    for (auto* board : engine.world.FindObjectsOfType<UserBoardController>())
        for (int x = 0; x < BoardData::Width; ++x)
            for (int y = 0; y < BoardData::Height; ++y)
                if (auto* gear = board->Data.Get(x, y); gear && dynamic_cast<TickingGearController*>(gear))
                    seen += "ticker " + std::to_string(x) + "," + std::to_string(y) + "; ";
    // An empty holder still adds "none; ", so the offers keep their places and a gap shows up as a
    // difference.
    if (auto* choice = engine.world.FindObjectOfType<GearChoiceController>())
        for (auto& holder : choice->Holders)
            seen += holder ? holder->Id() + "; " : "none; ";
    return seen;
}

TEST(LaunchSeedTest, EachLaunchDrawsItsOwnSeedUnlessOneIsGiven) {
    auto first = testing::Parse({});
    auto second = testing::Parse({});
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->seed, second->seed);
    EXPECT_FALSE(first->seedGiven);

    auto fixed = testing::Parse({"--seed", "5"});
    auto again = testing::Parse({"--seed", "5"});
    ASSERT_TRUE(fixed && again);
    EXPECT_EQ(fixed->seed, 5u);
    EXPECT_EQ(again->seed, 5u);
    EXPECT_TRUE(fixed->seedGiven);
}

TEST(LaunchSeedTest, TheSeedDecidesTheFirstMatch) {
    std::string five = FirstMatch(5);
    EXPECT_NE(five.find("ticker"), std::string::npos) << five;
    EXPECT_EQ(FirstMatch(5), five);
    std::set<std::string> matches;
    for (uint64_t seed = 1; seed <= 6; ++seed)
        matches.insert(FirstMatch(seed));
    // Two seeds may open alike by chance, so this asks for two different openings among six, not
    // for six.
    EXPECT_GT(matches.size(), 1u) << "six seeds, one and the same first match";
}

} // namespace
} // namespace tf::app
