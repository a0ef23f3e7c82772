/*
 * Checks DateTime as text, as a tick count and as the current time. A value is a UTC instant plus
 * an offset in minutes, and its text shows the local time, so formatting adds the offset and
 * parsing takes it off again.
 */
#include "framework/save/DateTime.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

using tf::DateTime;
using namespace std::chrono;

namespace {

TEST(DateTimeTest, TextCarriesTheFractionAndTheOffset) {
    struct Case {
        sys_time<nanoseconds> utc;
        int offset;
        const char* text;
    };
    // 13:05 UTC with an offset of 60 is shown as 14:05, and 123456700 ns as the seven digits
    // .1234567. With -330 minutes, 02:00 on 1 January becomes 20:30 on the day before, in the old
    // year.
    const Case cases[] = {
        {sys_days{year{2024} / March / 9} + hours{13} + minutes{5} + nanoseconds{123456700}, 60,
         "2024-03-09T14:05:00.1234567+01:00"},
        {sys_days{year{2024} / January / 1} + hours{2}, -330, "2023-12-31T20:30:00.0000000-05:30"},
        {sys_days{year{1970} / January / 1}, 0, "1970-01-01T00:00:00.0000000+00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime d{time_point_cast<system_clock::duration>(c.utc), minutes{c.offset}};
        EXPECT_EQ(d.ToString(), c.text);
        EXPECT_EQ(DateTime::Parse(c.text), d);
    }
}

TEST(DateTimeTest, ParsesOtherFractionsAndUtc) {
    // The single digit in .5 means 500 ms, so a short fraction is scaled by its place and not read
    // as a count of ticks.
    auto expected = sys_days{year{2024} / March / 9} + hours{14} + milliseconds{500};
    auto parsed = DateTime::Parse("2024-03-09T14:00:00.5Z");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->utc, expected);
    EXPECT_EQ(parsed->offset, minutes{0});
    EXPECT_EQ(DateTime::Parse("2024-03-09T14:00:00Z")->utc, sys_days{year{2024} / March / 9} + hours{14});
}

TEST(DateTimeTest, RefusesTextThatIsNoDateTime) {
    // Near misses: a day that does not exist, hour 24, a point without digits, an offset without
    // its colon, a trailing space, ten fraction digits, and years at both ends of the range.
    for (const char* text :
         {"", "2024-03-09", "2024-02-30T00:00:00Z", "2024-03-09T24:00:00Z", "2024-03-09T14:05:00.+01:00",
          "2024-03-09T14:05:00+0100", "2024-03-09T14:05:00Z ", "24-03-09T14:05:00Z",
          "2024-03-09T14:05:00.1234567890Z", "0001-01-01T00:00:00Z", "9999-12-31T23:59:59Z"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::Parse(text));
    }
}

TEST(DateTimeTest, TicksCountLocalTimeFromYearOne) {
    // 621355968000000000 ticks lie between year one and 1970.
    DateTime epochEast{sys_days{year{1970} / January / 1}, minutes{120}};
    // A tick is 100 ns, ten million to the second, so the two hours of offset add 72000000000
    // ticks.
    EXPECT_EQ(epochEast.Ticks(), 621355968000000000 + 2LL * 3600 * 10'000'000);
}

TEST(DateTimeTest, NowFollowsTheEngineClock) {
    auto moment = sys_days{year{2025} / June / 1} + hours{8};
    tf::engine::Clock::Set(moment, minutes{-60});
    EXPECT_EQ(DateTime::Now(), (DateTime{moment, minutes{-60}}));
    // The clock is shared by the whole process; left fixed, it would reach later tests.
    tf::engine::Clock::UseSystem();
}

} // namespace
