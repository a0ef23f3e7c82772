/*
 * Checks that the time of the very first session is stored as local-time ticks and that a later
 * start leaves it alone, using a clock set by hand.
 */
#include "framework/save/SessionDataController.h"

#include "SaveFixture.h"
#include "engine/core/Clock.h"

using tf::SessionDataController;
using namespace std::chrono;

namespace {

class SessionDataControllerTest : public SaveFixture {
protected:
    void TearDown() override {
        // The clock is shared by the whole process, so a set time would leak into later tests.
        tf::engine::Clock::UseSystem();
        SaveFixture::TearDown();
    }
    // The default of -1 tells a missing record from a stored time.
    int64_t Recorded() { return Db().GetData<int64_t>(SessionDataController::FirstSessionStartTimeKey, -1); }
};

// 2024-01-01 is day 738885 counted from 0001-01-01; a day has 864,000,000,000 ticks.
constexpr int64_t NewYear2024Ticks = 738885LL * 864000000000LL;

TEST_F(SessionDataControllerTest, FirstStartIsRecordedInLocalTicksOnce) {
    // 23:30 UTC on New Year's Eve is 00:30 local time one hour east.
    tf::engine::Clock::Set(sys_days{year{2023} / December / 31} + hours{23} + minutes{30}, minutes{60});
    SessionDataController::OnBeforeSceneLoadRuntimeMethod();
    // Half an hour past local midnight is 30 * 60 * 10,000,000 = 18,000,000,000 ticks.
    EXPECT_EQ(Recorded(), NewYear2024Ticks + 30LL * 60 * 10'000'000);
    ASSERT_TRUE(Db().ForceWriteSave());

    Restart();
    tf::engine::Clock::Advance(hours{48});
    SessionDataController::OnBeforeSceneLoadRuntimeMethod();
    EXPECT_EQ(Recorded(), NewYear2024Ticks + 30LL * 60 * 10'000'000);
}

} // namespace
