/*
 * Tests the parsers that turn one sheet cell into an int, float or bool, giving an empty optional
 * when the whole cell does not fit. Surrounding spaces are accepted, but leftover characters are
 * not.
 */
#include "framework/data/CellParse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using tf::ParseBoolCell;
using tf::ParseFloatCell;
using tf::ParseIntCell;

namespace {

TEST(CellParseTest, Ints) {
    struct Case {
        std::string text;
        std::optional<int> value;
    };
    // 2147483647 is the largest 32-bit int, and one more must give nothing instead of wrapping
    // round. A leading plus is allowed, but "+-1" shows that it cannot be followed by a second
    // sign.
    for (const Case& c :
         {Case{"42", 42}, Case{" -7 ", -7}, Case{"+5", 5}, Case{"2147483647", 2147483647},
          Case{"2147483648", std::nullopt}, Case{"2.5", std::nullopt}, Case{"5x", std::nullopt},
          Case{"", std::nullopt}, Case{"+", std::nullopt}, Case{"+-1", std::nullopt}})
        EXPECT_EQ(ParseIntCell(c.text), c.value) << "'" << c.text << "'";
}

TEST(CellParseTest, FloatsUseThePointWhateverTheDevice) {
    struct Case {
        std::string text;
        std::optional<float> value;
    };
    // "2,5" must fail as a whole and not be read as 2. The values are compared exactly, so each
    // must be the float nearest to its text.
    for (const Case& c : {Case{"2.5", 2.5f}, Case{"-0.25", -0.25f}, Case{"+1.5", 1.5f}, Case{"1e3", 1000.f},
                          Case{"3", 3.f}, Case{" 0.1 ", 0.1f}, Case{"2,5", std::nullopt},
                          Case{"abc", std::nullopt}, Case{"1.5.2", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(ParseFloatCell(c.text), c.value) << "'" << c.text << "'";
}

TEST(CellParseTest, BoolsInAnyCase) {
    struct Case {
        std::string text;
        std::optional<bool> value;
    };
    // Comparing optionals keeps an unreadable cell apart from false: "1" and "yes" must give no
    // value, not a wrong one.
    for (const Case& c :
         {Case{"True", true}, Case{"FALSE", false}, Case{"true", true}, Case{" False ", false},
          Case{"yes", std::nullopt}, Case{"1", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(ParseBoolCell(c.text), c.value) << "'" << c.text << "'";
}

} // namespace
