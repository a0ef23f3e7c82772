#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tf::engine;

namespace {

// Every character 10 pixels wide, bold ones 12: enough to check where lines break.
class MonospaceGraphics final : public Graphics {
public:
    Vec2 Size() const override { return {540, 960}; }
    void DrawPicture(const Picture&, const Quad&, Color, Color) override {}
    void FillTriangles(std::span<const Vertex>) override {}
    void DrawText(const RichText&, Vec2, const TextStyle&) override {}
    // As wide as the widest line and 20 pixels high per line. The width counts bytes, so the texts
    // wrapped in these tests keep to ASCII.
    Vec2 MeasureText(const RichText& text, const TextStyle&) override {
        float widest = 0;
        for (const auto& line : text.lines) {
            float w = 0;
            for (const auto& run : line.runs)
                w += static_cast<float>(run.text.size()) * (run.bold ? 12.0f : 10.0f);
            widest = std::max(widest, w);
        }
        return {widest, 20.0f * static_cast<float>(text.lines.size())};
    }
};

// Joins the runs of a line and drops their style, so a test can compare the breaks alone.
std::vector<std::string> Lines(const RichText& text) {
    std::vector<std::string> out;
    for (const auto& line : text.lines) {
        std::string s;
        for (const auto& run : line.runs)
            s += run.text;
        out.push_back(s);
    }
    return out;
}

TEST(TextLayoutTest, WrapBreaksAtSpacesToFitTheWidth) {
    MonospaceGraphics graphics;
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // A line may fill the width exactly: "Do you want all" is 15 characters, 150 pixels. A word
    // that is too long stays whole, hyphen included. A break uses up one space, so the second of
    // two opens the next line.
    const Case cases[] = {
        {"Do you want all your progress reset ?", 150, {"Do you want all", "your progress", "reset ?"}},
        {"fits on one line", 500, {"fits on one line"}},
        {"exactly fits", 120, {"exactly fits"}},
        {"unbreakable-word here", 80, {"unbreakable-word", "here"}},
        {"first\nsecond line here", 110, {"first", "second line", "here"}},
        {"two  spaces", 60, {"two", " spaces"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RichText source = RichText::Parse(c.text);
        RichText wrapped = TextLayout::Wrap(source, c.width, graphics, {});
        EXPECT_EQ(Lines(wrapped), c.lines);
        EXPECT_EQ(wrapped.characterCount, source.characterCount);
    }
}

TEST(TextLayoutTest, WrapKeepsTheLookOfEachRun) {
    MonospaceGraphics graphics;
    // "win +250" takes 40 + 48 = 88 pixels, and a bold " gold" adds 60, which is over 130. At the
    // plain width all 13 characters would fit exactly, so the break shows that bold is measured as
    // bold.
    RichText wrapped = TextLayout::Wrap(RichText::Parse("win <color=#34C759><b>+250 gold</b></color> now"),
                                        130, graphics, {});
    ASSERT_EQ(Lines(wrapped), (std::vector<std::string>{"win +250", "gold now"}));
    const TextRun& gold = wrapped.lines[1].runs[0];
    EXPECT_EQ(gold.text, "gold");
    EXPECT_TRUE(gold.bold);
    EXPECT_EQ(gold.color, Color::Hex(0x34C759));
    EXPECT_FALSE(wrapped.lines[1].runs[1].bold);
}

TEST(TextLayoutTest, LimitRevealsCharactersAndKeepsEveryLine) {
    RichText text = RichText::Parse("ab\nc<b>déf</b>");
    struct Case {
        int limit;
        std::vector<std::string> lines;
    };
    // The line break counts as a character and "é" as one, so 5 reaches "d" and 6 reaches "é". A
    // negative limit shows everything.
    const Case cases[] = {
        {-1, {"ab", "cdéf"}}, {0, {"", ""}},      {2, {"ab", ""}},      {3, {"ab", ""}}, // the line break
        {5, {"ab", "cd"}},    {6, {"ab", "cdé"}}, {99, {"ab", "cdéf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        RichText shown = TextLayout::Limit(text, c.limit);
        EXPECT_EQ(Lines(shown), c.lines);
        EXPECT_EQ(shown.characterCount, 7);
    }
}

} // namespace
