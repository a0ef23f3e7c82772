/*
 * Checks that haptic pulses are counted by strength and logged, and that the switch holds them
 * back altogether. The calls are static and the running engine holds the fresh state behind them;
 * the captured log has to be cleared separately.
 */
#include "engine/sdk/Haptics.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

using namespace tf::engine;

namespace {

// Each test's engine starts the switch and the counts afresh.
class HapticsTest : public ::testing::Test {
protected:
    // Runs after the engine member is built, so lines logged during its start-up are dropped too.
    void SetUp() override { Log::ClearCaptured(); }
    Engine engine{std::make_unique<HeadlessBackend>()};
};

TEST_F(HapticsTest, PulsesAreCountedByStrengthAndLogged) {
    Haptics::Light();
    Haptics::Medium();
    Haptics::Medium();
    Haptics::Heavy();
    EXPECT_EQ(Haptics::PulseCount(HapticImpulse::Light), 1);
    EXPECT_EQ(Haptics::PulseCount(HapticImpulse::Medium), 2);
    EXPECT_EQ(Haptics::PulseCount(HapticImpulse::Heavy), 1);
    // Without a strength the count is the sum: 1 + 2 + 1 = 4.
    EXPECT_EQ(Haptics::PulseCount(), 4);
    EXPECT_TRUE(Log::WasLogged("Haptic pulse: medium", spdlog::level::debug));
    EXPECT_TRUE(Log::WasLogged("Haptic pulse: heavy", spdlog::level::debug));
}

TEST_F(HapticsTest, SwitchedOffDeliversNothingUntilSwitchedOnAgain) {
    Haptics::SetEnabled(false);
    EXPECT_FALSE(Haptics::IsEnabled());
    Haptics::Heavy();
    Haptics::Light();
    EXPECT_EQ(Haptics::PulseCount(), 0);
    EXPECT_FALSE(Log::WasLogged("Haptic pulse"));

    Haptics::SetEnabled(true);
    Haptics::Light();
    // Pulses asked for while switched off are dropped, not saved up: the earlier Light would
    // otherwise make this 2.
    EXPECT_EQ(Haptics::PulseCount(HapticImpulse::Light), 1);
}

} // namespace
