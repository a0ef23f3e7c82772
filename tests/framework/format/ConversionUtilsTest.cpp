/*
 * Pins down how numbers become short texts for amounts and timers, and how values are rounded to a
 * multiple.
 */
#include "framework/format/ConversionUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using tf::ConversionUtils;

TEST(ConversionUtilsTest, AbbreviatesAmountsByThousands) {
    struct Case {
        int64_t value;
        const char* text;
    };
    // Digits past the second decimal are cut, not rounded, so 1999 gives 1.99K, and trailing zeros
    // go. Each factor of 1000 moves to the next suffix, with aa and ab after T.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1150, "1.15K"},
        {1234, "1.23K"},
        {1999, "1.99K"},
        {999999, "999.99K"},
        {1500000, "1.5M"},
        {999999999, "999.99M"},
        {1000000000, "1B"},
        {1000000000000, "1T"},
        {1000000000000000, "1aa"},
        {1000000000000000000, "1ab"},
        {INT64_MAX, "9.22ab"},
        {-1500, "-1500"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConversionUtils::ToAA(c.value, 2), c.text) << c.value;
    EXPECT_EQ(ConversionUtils::ToAA(1234, 0), "1K");
}

TEST(ConversionUtilsTest, FormatsTimers) {
    EXPECT_EQ(ConversionUtils::ToTimer(0), "00:00:00");
    EXPECT_EQ(ConversionUtils::ToTimer(3725), "01:02:05");
    EXPECT_EQ(ConversionUtils::ToTimer(90000), "25:00:00");
    // The dynamic form keeps the two largest units: 3725 seconds are 1 h, 2 min and 5 s, so the
    // seconds go. The short form drops the hours instead, leaving 02:05.
    EXPECT_EQ(ConversionUtils::ToDynamicTimer(90000), "1d 01h");
    EXPECT_EQ(ConversionUtils::ToDynamicTimer(125), "02m 05s");
    EXPECT_EQ(ConversionUtils::ToDynamicTimer(3725), "01h 02m");
    EXPECT_EQ(ConversionUtils::ToShortTimer(3725), "02:05");
    EXPECT_EQ(ConversionUtils::ToShortTimer(3600), "00:00");
    EXPECT_EQ(ConversionUtils::ToSecondsTimer(2.5f, "0.0"), "2.5s");
    EXPECT_EQ(ConversionUtils::ToSecondsTimer(3.0f, "0.##"), "3s");
    EXPECT_EQ(ConversionUtils::ToSecondsTimer(1.234f, "F1"), "1.2s");
}

TEST(ConversionUtilsTest, RoundsToMultiples) {
    EXPECT_EQ(ConversionUtils::MRound(7, 5), 5);
    // Halfway goes up: 7.5 lies midway between 5 and 10 and becomes 10.
    EXPECT_FLOAT_EQ(ConversionUtils::MRound(7.5f, 5.0f), 10.0f);
    EXPECT_EQ(ConversionUtils::MRound(8, 5), 10);
    EXPECT_EQ(ConversionUtils::MRound(-3, 5), -3);
    EXPECT_EQ(ConversionUtils::MRound(3, 0), 3);
}
