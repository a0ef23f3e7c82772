/*
 * Checks how RichText::Parse turns a marked up string into lines, each a list of runs with text,
 * colour and weight. PlainText joins the runs again with line breaks between lines, which lets the
 * tests compare what is visible without looking at single runs.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

using namespace tf::engine;

namespace {

const Color kRed = Color::Hex(0xFF0000);
const Color kGreen = Color::Hex(0x00FF00);

TEST(RichTextTest, MarkupBecomesRunsOfColourAndWeight) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A colour of {} means that no colour tag applies. Closing an inner colour returns to the
    // outer one, so z is red again, and in an eight digit colour the last pair is alpha: 80 is 128
    // of 255.
    const Case cases[] = {
        {"plain", {{"plain", {}, false}}},
        {"a<b>b</b>c", {{"a", {}, false}, {"b", {}, true}, {"c", {}, false}}},
        {"<color=#ff0000>x<color=#00ff00>y</color>z</color>",
         {{"x", kRed, false}, {"y", kGreen, false}, {"z", kRed, false}}},
        {"<color=#ff0000><b>+5</b></color>", {{"+5", kRed, true}}},
        {"<color=#ff000080>h</color>", {{"h", kRed.WithAlpha(128 / 255.0f), false}}},
        // Unknown or broken tags and stray closers are text.
        {"<i>1 < 2</i>", {{"<i>1 < 2</i>", {}, false}}},
        {"<color=#12>x</b>", {{"<color=#12>x</b>", {}, false}}},
        {"a<b", {{"a<b", {}, false}}},
    };
    for (const auto& c : cases) {
        RichText t = RichText::Parse(c.text);
        // Stops here on a wrong count, since the next line reads the first line unchecked.
        ASSERT_EQ(t.lines.size(), 1u) << c.text;
        EXPECT_EQ(t.lines[0].runs, c.runs) << c.text;
    }
}

TEST(RichTextTest, WithoutMarkupTagsAreShownAsWritten) {
    RichText t = RichText::Parse("<b>x</b>", false);
    EXPECT_EQ(t.PlainText(), "<b>x</b>");
    EXPECT_EQ(t.characterCount, 8);
}

TEST(RichTextTest, LineBreaksSplitLinesAndKeepTheLook) {
    // Two breaks make three lines. Bold carries over the first break, and the last break opens a
    // line with no runs at all, not one with an empty run.
    RichText t = RichText::Parse("<b>one\ntwo</b>\n");
    ASSERT_EQ(t.lines.size(), 3u);
    EXPECT_EQ(t.lines[0].runs, (std::vector<TextRun>{{"one", {}, true}}));
    EXPECT_EQ(t.lines[1].runs, (std::vector<TextRun>{{"two", {}, true}}));
    EXPECT_TRUE(t.lines[2].runs.empty());
}

TEST(RichTextTest, VisibleLimitCountsCharactersNotTagsOrBytes) {
    // Seven characters in ten bytes: é takes two, € takes three, and the line break counts as a
    // character.
    const char* text = "<color=#ff0000>é€</color>ab\ncd";
    struct Case {
        int limit;
        std::string visible;
    };
    // A limit of -1 shows everything, as does one beyond the end. Limit 5 ends on the break
    // itself, so an empty second line must already exist.
    const Case cases[] = {{-1, "é€ab\ncd"}, {0, ""},       {1, "é"},       {2, "é€"},
                          {4, "é€ab"},      {5, "é€ab\n"}, {6, "é€ab\nc"}, {100, "é€ab\ncd"}};
    for (const auto& c : cases) {
        RichText t = RichText::Parse(text, true, false, c.limit);
        EXPECT_EQ(t.PlainText(), c.visible) << "limit " << c.limit;
        EXPECT_EQ(t.characterCount, 7) << "the count ignores the limit";
    }
}

} // namespace
