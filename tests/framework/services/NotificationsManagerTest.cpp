/*
 * Checks which local notifications are scheduled when the game pauses, at what time they fire and
 * when they are cancelled. The clock is set by hand so that fire times can be compared exactly.
 * Scheduling needs InitLocal() first and the user's permission; the last test goes through the
 * Main component and the engine's pause instead of calling the manager itself.
 */
#include "framework/services/NotificationsManager.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/LocalNotifications.h"
#include "framework/boot/Main.h"
#include "support/FreshEngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tf {
namespace {

using namespace std::chrono;
using engine::LocalNotifications;

class NotificationsManagerTest : public FreshEngineFixture {
protected:
    void SetUp() override {
        resources = TICKFORGE_TEST_RESOURCES;
        FreshEngineFixture::SetUp();
    }
    void TearDown() override {
        // The clock is shared by the process and would otherwise stay at the time a test had set.
        engine::Clock::UseSystem();
        FreshEngineFixture::TearDown();
    }
    static engine::Clock::TimePoint At(int day, int hour, int minute) {
        return sys_days{2026y / March / day} + hours(hour) + minutes(minute);
    }
    static LocalNotification Entry(int delayHours) { return {delayHours, 0, {{"Title", "Message"}}}; }
};

// Quiet hours 23 to 8: a notification whose hour (of the delay's hours only) falls in them fires at
// 8 o'clock of the day after the pause.
TEST_F(NotificationsManagerTest, QuietHoursMoveANotificationToTheNextMorning) {
    struct Case {
        int hour, minute, delayHours;
        const char* fires;
        int64_t delaySeconds;
    };
    // 21:30 plus 2 hours counts as hour 23, which is quiet, so it moves to 08:00, 10.5 hours away;
    // plus 1 hour is 22 and stays at 22:30. From 01:00, hour 3 is quiet too, yet it waits for
    // 08:00 of the next day, 31 hours away. From 23:30 a 24 hour delay lands on hour 23 and fires
    // after only 8.5 hours, sooner than asked.
    for (Case c : {Case{21, 30, 2, "2026-03-11T08:00:00+00:00", 10 * 3600 + 1800},
                   Case{21, 30, 1, "2026-03-10T22:30:00+00:00", 3600},
                   Case{1, 0, 2, "2026-03-11T08:00:00+00:00", 31 * 3600},
                   Case{23, 30, 24, "2026-03-11T08:00:00+00:00", 8 * 3600 + 1800}}) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << " +" << c.delayHours << "h");
        engine::Clock::Set(At(10, c.hour, c.minute));
        auto& manager = NotificationsManager::Instance();
        manager.Settings = {{Entry(c.delayHours)}, 23, 8};
        manager.InitLocal(); // cancels what an earlier case left
        manager.OnPauseScheduleLocal();
        auto scheduled = LocalNotifications::Scheduled();
        ASSERT_EQ(scheduled.size(), 1u);
        EXPECT_EQ(scheduled[0].fireTime, c.fires);
        EXPECT_EQ(scheduled[0].delaySeconds, c.delaySeconds);
        // The tag carries the configured delay, not the moved one: an entry of 2 hours stays
        // retention_2 even when it fires 10.5 hours later.
        EXPECT_EQ(scheduled[0].customData, "retention_" + std::to_string(c.delayHours));
        EXPECT_EQ(scheduled[0].smallIcon, "icon_small");
        EXPECT_EQ(scheduled[0].largeIcon, "icon_large");
    }
}

TEST_F(NotificationsManagerTest, NothingIsScheduledWithoutPermissionOrContent) {
    engine::Clock::Set(At(10, 12, 0));
    auto& manager = NotificationsManager::Instance();
    // The second entry has no texts, so at most one of the two can be scheduled.
    manager.Settings = {{Entry(2), {4, 0, {}}}, 23, 8};
    manager.OnPauseScheduleLocal();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty()) << "not initialised yet";
    manager.InitLocal();
    manager.OnPauseScheduleLocal();
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 1u) << "the entry without content is skipped";
    LocalNotifications::SetPermissionGranted(false);
    // The notification from the step before is still there, since without permission the reset
    // returns with the schedule unchanged.
    manager.ResetLocal();
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 1u) << "without permission nothing is cancelled either";
}

TEST_F(NotificationsManagerTest, PausingTheGameSchedulesTheShippedEntriesAndComingBackCancelsThem) {
    engine::Clock::Set(At(10, 12, 0));
    engine::GameObject::Create("Main")->AddComponent<Main>()->LevelId = "Menu_Scene";
    engine->Step(2); // the scene attachment relays pauses from its second frame
    engine->SetPaused(true);
    auto scheduled = LocalNotifications::Scheduled();
    // Compared with the manager's own settings rather than a fixed number, so entries can be added
    // without touching the test, as long as each has content.
    EXPECT_EQ(scheduled.size(), NotificationsManager::Instance().Settings.RetentionNotifications.size());
    EXPECT_FALSE(scheduled.empty());
    engine->SetPaused(false);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
}

} // namespace
} // namespace tf
