/*
 * Checks that resizing keeps colour and coverage and that turning puts pixels where they belong.
 * Marked supplies a picture whose corners tell the directions apart, and the half turn is compared
 * between two separate routes, Oriented and Turned. Both report the new size through their last
 * two arguments.
 */
#include "engine/render/Resample.h"
#include "engine/render/Painter.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tf::engine;

namespace {

// The colour borders lie on whole pixels, so no blended pixels arise and corners can be compared
// exactly.
Picture Marked() {
    // Top left red, top right green, bottom half blue, on 8 x 6 so turns change the size.
    Picture p(8, 6);
    Painter paint(p);
    paint.FillRect({0, 0}, {4, 3}, Color::Hex(0xFF0000));
    paint.FillRect({4, 0}, {8, 3}, Color::Hex(0x00FF00));
    paint.FillRect({0, 3}, {8, 6}, Color::Hex(0x0000FF));
    return p;
}

TEST(ResampleTest, ShrinkingKeepsCoverageAndLeavesNoDarkFringe) {
    Picture p(3, 1);
    p.Set(0, 0, {255, 255, 255, 255});
    p.Set(1, 0, {0, 0, 0, 0}); // transparent black between two white pixels
    p.Set(2, 0, {255, 255, 255, 255});
    // Each result pixel takes one white pixel and half of the clear one: 255 / 1.5 = 170 alpha.
    // Colour must be weighted by alpha, as a plain average would pull red down to 170 too.
    auto out = Resample::Resized(p.Pixels(), 3, 1, 2, 1);
    for (auto px : out) {
        EXPECT_EQ(px.r, 255) << "transparent pixels must not darken the colour";
        EXPECT_NEAR(px.a, 170, 1); // one and a half pixels, two thirds covered
    }
}

TEST(ResampleTest, ResizingKeepsTheAverageCoverage) {
    Picture p(64, 48);
    Painter(p).FillCircle({30, 22}, 17, Color::White());
    auto mean = [](const std::vector<Rgba8>& px) {
        double sum = 0;
        for (auto v : px)
            sum += v.a;
        // Needs at least one pixel, or it divides zero by zero.
        return sum / static_cast<double>(px.size());
    };
    double before = mean(p.Pixels());
    // An uneven shrink, an exact half and an enlargement. The pixel count changes but the mean
    // alpha should not, within 3 percent.
    for (auto [w, h] : {std::pair{23, 17}, std::pair{32, 24}, std::pair{100, 75}})
        EXPECT_NEAR(mean(Resample::Resized(p.Pixels(), 64, 48, w, h)), before, before * 0.03)
            << w << " x " << h;
}

TEST(ResampleTest, HalfTurnMatchesTheUprightImageAndQuarterTurnSwapsTheSides) {
    Picture p = Marked();
    int ow = 0, oh = 0, tw = 0, th = 0;
    auto upright = Resample::Oriented(p, 6, ow, oh); // x runs left, y runs down: half a turn
    auto turned = Resample::Turned(p.Pixels(), 8, 6, 180, false, tw, th);
    // The sizes are asserted because the loops below use them as indexes.
    ASSERT_EQ(ow, 8);
    ASSERT_EQ(oh, 6);
    ASSERT_EQ(tw, 10) << "one transparent pixel each side";
    ASSERT_EQ(th, 8);
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            // Skips the border of the turned image: (0, 0) in the 8 wide image is index 1 x 10 + 1
            // = 11 in the 10 wide one.
            Rgba8 a = upright[static_cast<size_t>(y * ow + x)],
                  b = turned[static_cast<size_t>((y + 1) * tw + x + 1)];
            // The 8 steps are shared by all four channels. The bytes widen to int before
            // subtracting, so negative differences are fine.
            EXPECT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a),
                      8)
                << x << ", " << y;
        }
    EXPECT_EQ(upright[0], (Rgba8{0, 0, 255, 255})) << "blue on top after half a turn";

    // Reuses ow and oh, which now come back swapped. Result pixel (x, y) is source pixel (7 - y,
    // x): the first is (7, 0), green, and the last, (5, 7), is (0, 5), blue.
    auto quarter = Resample::Oriented(p, 5, ow, oh); // x runs up, y left: a quarter turn anticlockwise
    EXPECT_EQ(ow, 6);
    EXPECT_EQ(oh, 8);
    EXPECT_EQ(quarter[0], (Rgba8{0, 255, 0, 255})) << "top right comes to the top left";
    EXPECT_EQ(quarter.back(), (Rgba8{0, 0, 255, 255})) << "the bottom comes to the right";
}

} // namespace
