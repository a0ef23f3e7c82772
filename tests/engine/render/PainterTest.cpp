/*
 * Draws shapes into small pictures and reads the pixels back to check coverage, blending and
 * clipping. CoveredArea turns alpha into an area that can be compared with geometry. The last test
 * goes through PictureCache under two engines, one after the other, and counts how often the
 * painting function runs.
 */
#include "engine/render/Painter.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/PictureCache.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

using namespace tf::engine;

namespace {

// Sums alpha as a share of one pixel, so a half covered edge pixel adds 0.5. The sum equals the
// drawn area only for an opaque colour on a picture that started transparent.
float CoveredArea(const Picture& p) {
    float area = 0;
    for (auto px : p.Pixels())
        area += px.a / 255.0f;
    return area;
}

TEST(PainterTest, FilledShapesCoverTheirAreaWithSoftEdges) {
    struct Case {
        const char* name;
        std::function<void(Painter&)> draw;
        float area;
    };
    // Expected areas come from plain geometry: the ring is 400 - 100 = 300 times pi, and the line
    // is 40 x 6 plus two round ends of radius 3, together one disc of 9 pi.
    const Case cases[] = {
        {"circle",
         [](Painter& p) {
             p.FillCircle({32, 32}, 20, Color::White());
         },
         3.14159f * 400},
        {"rect",
         [](Painter& p) {
             p.FillRect({10.5f, 8}, {40.25f, 30}, Color::White());
         },
         29.75f * 22},
        {"triangle",
         [](Painter& p) {
             Vec2 t[] = {{0, 0}, {60, 0}, {0, 60}};
             p.FillPolygon(t, Color::White());
         },
         1800},
        {"ring",
         [](Painter& p) {
             p.FillRing({32, 32}, 20, 10, Color::White());
         },
         3.14159f * 300},
        {"line",
         [](Painter& p) {
             p.Line({10, 32}, {50, 32}, 6, Color::White());
         },
         40 * 6 + 3.14159f * 9},
    };
    for (const auto& c : cases) {
        // A new picture for each case, since CoveredArea would count what an earlier shape left.
        Picture pic(64, 64);
        Painter paint(pic);
        c.draw(paint);
        EXPECT_NEAR(CoveredArea(pic), c.area, c.area * 0.02f) << c.name;
    }
}

TEST(PainterTest, CircleIsOpaqueInsideClearOutsideAndPartialOnItsEdge) {
    Picture pic(64, 64);
    Painter(pic).FillCircle({32, 32}, 10, Color::Hex(0xC9A227));
    EXPECT_EQ(pic.At(32, 32), Rgba8::From(Color::Hex(0xC9A227)));
    EXPECT_EQ(pic.At(32, 50).a, 0);
    // This pixel spans x 41 to 42 and the circle reaches 42 only at y = 32, so part of it stays
    // uncovered. The bounds ask for partial alpha, not an exact share.
    uint8_t edge = pic.At(41, 32).a; // centre 9.5 from the middle: half covered
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 255);
}

TEST(PainterTest, OverlappingOutlineFillsSolidAndBlendsOverWhatIsThere) {
    Picture pic(40, 40);
    Painter paint(pic);
    paint.Clear(Color::Hex(0x0000FF));
    // The same square twice in one outline: non-zero winding keeps it filled, not a hole.
    Vec2 twice[] = {{5, 5}, {35, 5}, {35, 35}, {5, 35}, {5, 5}, {35, 5}, {35, 35}, {5, 35}};
    paint.FillPolygon(twice, Color::Hex(0xFF0000, 0.5f));
    // Half red over opaque blue gives 0.5 red, 0.5 blue and alpha 0.5 + 1 x 0.5 = 1. Blending the
    // doubled outline twice would give 0.75 red.
    Color mixed = pic.At(20, 20).ToColor();
    EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.b, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.a, 1, 0.01f);
    EXPECT_EQ(pic.At(2, 2), Rgba8::From(Color::Hex(0x0000FF)));
}

TEST(PainterTest, ShapesOutsideThePictureAreClipped) {
    Picture pic(16, 16);
    Painter paint(pic);
    paint.FillCircle({-40, -40}, 30, Color::White());
    Vec2 far[] = {{100, 100}, {200, 100}, {150, 200}};
    paint.FillPolygon(far, Color::White());
    // Centred on the bottom right corner, so a quarter of it lies inside. Pixel (15, 15) is at
    // most 1.42 from the centre and therefore fully covered.
    paint.FillCircle({16, 16}, 4, Color::White());
    EXPECT_EQ(pic.At(15, 15).a, 255);
    EXPECT_EQ(pic.At(0, 0).a, 0);
}

TEST(PainterTest, AnEngineThatShowsNothingGetsBlankPicturesOfTheRightSizeUntilOneShowsThem) {
    int paintings = 0;
    // Counts its own runs, including those made just to learn the size.
    auto disc = [&] {
        ++paintings;
        Picture pic(32, 20, 50);
        Painter(pic).FillCircle({16, 10}, 8, Color::White());
        return pic;
    };
    {
        Engine unseen(std::make_unique<HeadlessBackend>(), {.presents = false});
        PicturePtr blank = PictureCache::GetOrCreate("painter-test|disc", disc);
        EXPECT_EQ(blank->Width(), 32);
        EXPECT_EQ(blank->Height(), 20);
        EXPECT_EQ(blank->PixelsPerUnit(), 50);
        EXPECT_EQ(blank->At(16, 10).a, 0);
        EXPECT_EQ(PictureCache::GetOrCreate("painter-test|disc", disc), blank);
    }
    Engine shown(std::make_unique<HeadlessBackend>());
    PicturePtr painted = PictureCache::GetOrCreate("painter-test|disc", disc);
    EXPECT_EQ(painted->Width(), 32);
    // Has to stand before the first At on this picture: reading a pixel is what triggers the third
    // run.
    EXPECT_EQ(paintings, 2) << "sized again, not painted before its pixels are used";
    EXPECT_EQ(painted->At(16, 10).a, 255);
    EXPECT_EQ(PictureCache::GetOrCreate("painter-test|disc", disc), painted);
    EXPECT_EQ(paintings, 3) << "painted on first use, then shared";
}

} // namespace
