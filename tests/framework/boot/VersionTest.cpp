/*
 * Pins down how version text becomes a list of numbers, is written back unchanged, is refused when
 * malformed, and is ordered. Every test goes through Version::Parse, whose result is dereferenced
 * like an optional, so a refused text must not be read.
 */
#include "framework/boot/Version.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tf {
namespace {

TEST(VersionTest, ParsesTwoToFourNumbersAndWritesThemBack) {
    for (const char* text : {"0.1", "1.2.0", "10.20.30.40", "0.0.1"}) {
        auto version = Version::Parse(text);
        ASSERT_TRUE(version) << text;
        EXPECT_EQ(version->ToString(), text);
    }
    EXPECT_EQ(Version::Parse("1.2.3")->Components, (std::vector<int>{1, 2, 3}));
}

TEST(VersionTest, RefusesTextThatIsNoVersion) {
    // The last text has a first number too large for a 32-bit int.
    for (const char* text : {"", "1", "1.2.3.4.5", "1..2", "1.2.", ".1.2", "-1.2", "1.-2", "a.b", "1.2b",
                             " 1.2", "1,2", "99999999999.1"})
        EXPECT_FALSE(Version::Parse(text)) << '"' << text << '"';
}

TEST(VersionTest, ComparesNumberByNumberWithMissingNumbersLowest) {
    struct Case {
        const char* older;
        const char* newer;
    };
    // Text comparison would put 1.10 before 1.9, and 1.2 ranks below 1.2.0 because an absent
    // number is lower than zero.
    for (Case c : {Case{"1.2", "1.2.0"}, Case{"1.9", "1.10"}, Case{"1.5", "2.0"}, Case{"1.0.0", "1.1.0"},
                   Case{"0.0.1", "0.1"}, Case{"1.2.3", "1.2.3.0"}, Case{"1.2.9.9", "1.3"}}) {
        Version older = *Version::Parse(c.older);
        Version newer = *Version::Parse(c.newer);
        EXPECT_LT(older, newer) << c.older << " < " << c.newer;
        EXPECT_GT(newer, older) << c.newer << " > " << c.older;
        EXPECT_NE(older, newer);
    }
    EXPECT_EQ(*Version::Parse("1.2.0"), *Version::Parse("1.2.0"));
}

} // namespace
} // namespace tf
