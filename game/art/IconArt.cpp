/*
 * Paints small pictures in code, with no image files loaded: each function makes a picture, draws
 * into it through a Painter and returns it by value. Shapes go down from back to front, a dark
 * outline first and a smaller lit fill over it, so the order of the calls decides what stays
 * visible. Pixel y grows downward, which puts the tip of anything that points up near y = 0. The
 * functions keep no state between calls.
 */
#include "game/art/IconArt.h"

#include "engine/render/Painter.h"
#include "game/art/Palette.h"

#include <cmath>
#include <iterator>
#include <vector>

namespace tf {

using engine::Color;
using engine::Painter;
using engine::Picture;
using engine::Vec2;

namespace {

constexpr float kIconPixelsPerUnit = 128; // icons are one unit across
constexpr float kProjectilePixelsPerUnit = 64;

// Takes the points by value, so the caller's outline stays as it was and can be scaled again. With
// a factor below 1 the rim left around the copy is widest where the shape lies furthest from the
// given centre.
std::vector<Vec2> Scaled(std::vector<Vec2> points, Vec2 about, float factor) {
    for (auto& v : points)
        v = about + (v - about) * factor;
    return points;
}

} // namespace

Picture IconArt::Cog() {
    Picture picture(128, 128, kIconPixelsPerUnit);
    Painter p(picture);
    Vec2 c{64, 64};
    std::vector<Vec2> outline;
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth * 4; ++i) {
        // Four points make one tooth: i / 4 is an integer division that picks the tooth, i % 4 the
        // quarter within it. For i = 5 that is 1.25 teeth of 45 degrees, or 56.25 degrees, and the
        // outer radius 58. Quarters 1 and 2 form the tip, 3 and 0 the gap.
        float a = (i / 4 + (i % 4) * 0.25f) * 2 * std::numbers::pi_v<float> / kTeeth;
        float r = (i % 4 == 1 || i % 4 == 2) ? 58 : 44;
        outline.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    p.FillPolygon(Scaled(outline, c, 1.0f), Palette::kOutline);
    p.FillPolygon(Scaled(outline, c, 0.9f),
                  Painter::LinearGradient({20, 20}, Palette::Shade(Palette::kBrass, 0.35f), {108, 108},
                                          Palette::kBrassShadow));
    p.FillCircle(c, 18, Palette::kOutline);
    // The hole must be cut after the fills, since a later fill would close it again. Its radius of
    // 12 inside the 18 pixel disc leaves a dark ring 6 pixels wide.
    p.ErasePolygon(Painter::CirclePoints(c, 12, 32));
    return picture;
}

Picture IconArt::SoftCurrency() {
    Picture picture(128, 128, kIconPixelsPerUnit);
    Painter p(picture);
    Vec2 c{64, 64};
    // The same disc moved 5 pixels down; the outline drawn next covers all but a crescent at the
    // bottom, which reads as the coin's edge. It ends at y = 125, still inside the 128 pixel
    // picture.
    p.FillCircle(c + Vec2{0, 5}, 56, Palette::Shade(Palette::kGold, -0.5f));
    p.FillCircle(c, 56, Palette::kOutline);
    p.FillCircle(c, 52,
                 Painter::LinearGradient({20, 16}, Palette::Shade(Palette::kGold, 0.4f), {108, 112},
                                         Palette::Shade(Palette::kGold, -0.25f)));
    p.FillRing(c, 42, 38, Palette::Shade(Palette::kGold, -0.3f));
    auto diamond = Painter::StarPoints(c, 26, 11, 4);
    p.FillPolygon(diamond, Palette::Shade(Palette::kGold, -0.35f));
    p.FillCircle(c - Vec2{22, 24}, 8, Color::White().WithAlpha(0.5f));
    return picture;
}

Picture IconArt::Star() {
    Picture picture(128, 128, kIconPixelsPerUnit);
    Painter p(picture);
    Vec2 c{64, 68};
    p.FillPolygon(Painter::StarPoints(c, 62, 28, 5), Palette::kOutline);
    p.FillPolygon(Painter::StarPoints(c, 54, 23, 5),
                  Painter::LinearGradient({30, 20}, Palette::Shade(Palette::kGold, 0.45f), {100, 110},
                                          Palette::Shade(Palette::kGold, -0.2f)));
    p.FillPolygon(Painter::StarPoints(c - Vec2{10, 12}, 10, 4, 4, 45), Color::White().WithAlpha(0.8f));
    return picture;
}

Picture IconArt::Arena() {
    // Has the same metal as arena 0 but no studs, so the two differ only by that arena's single
    // stud.
    return Arena(Palette::kPlayer, 0);
}

Picture IconArt::Arena(int index) {
    // Each arena its own metal, warmer and richer further along; a stud per arena on the crest's brow.
    static constexpr Color kMetals[] = {Palette::kPlayer,     Color::Hex(0x8A6A4F), Palette::kCopper,
                                        Palette::kBrass,      Color::Hex(0x7E8C9E), Color::Hex(0x5A6577),
                                        Color::Hex(0x8E5CC2), Palette::kGold};
    constexpr int kCount = static_cast<int>(std::size(kMetals));
    // C++ lets % return a negative value, so the count is added and the remainder taken again.
    // Index 9 gives 1, and -1 gives 7, the last metal with eight studs.
    int wrapped = ((index % kCount) + kCount) % kCount;
    return Arena(kMetals[wrapped], wrapped + 1);
}

Picture IconArt::Arena(Color metal, int studs) {
    Picture picture(128, 128, kIconPixelsPerUnit);
    Painter p(picture);
    // A crest with two crossed swords: where matches are fought.
    std::vector<Vec2> crest = {{16, 14}, {112, 14}, {108, 70}, {64, 120}, {20, 70}};
    p.FillPolygon(crest, Palette::kOutline);
    p.FillPolygon(Scaled(crest, {64, 62}, 0.86f),
                  Painter::LinearGradient({64, 14}, Palette::Shade(metal, 0.25f), {64, 120},
                                          Palette::Shade(metal, -0.35f)));
    for (float s : {-1.0f, 1.0f}) {
        // The sign mirrors the sword about x = 64, with its hilt at the bottom: s = 1 runs from
        // {32, 98} to {94, 26}. The second pass lies on top where they cross.
        Vec2 from{64 - s * 32, 98}, to{64 + s * 30, 26};
        p.Line(from, to, 11, Palette::kOutline);
        p.Line(from, to, 6, Palette::kBlade);
        Vec2 guard = from + (to - from) * 0.2f;
        // Swapping the components and negating one turns the blade's direction by 90 degrees;
        // normalised, the guard reaches 12 pixels to each side whatever the sword's length.
        Vec2 across = Vec2{(to - from).y, -(to - from).x}.Normalized() * 12;
        p.Line(guard - across, guard + across, 7, Palette::kGold);
    }
    for (int i = 0; i < studs; ++i) {
        // Centres the row on x = 64 for odd and even counts alike. One stud sits at 64; eight run
        // from 25.5 to 102.5, which still fits the crest's width at that height.
        float x = 64 + (static_cast<float>(i) - static_cast<float>(studs - 1) / 2) * 11;
        p.FillCircle({x, 21}, 4.5f, Palette::kOutline);
        p.FillCircle({x, 21}, 3, Palette::kGold);
    }
    return picture;
}

Picture IconArt::Arrow() {
    Picture picture(16, 64, kProjectilePixelsPerUnit);
    Painter p(picture);
    p.Line({8, 14}, {8, 58}, 3, Palette::kWood);
    Vec2 head[] = {{8, 1}, {14, 16}, {2, 16}};
    p.FillPolygon(head, Palette::kBlade);
    Vec2 fletch[] = {{8, 48}, {15, 62}, {8, 57}, {1, 62}};
    p.FillPolygon(fletch, Palette::Shade(Palette::kWarning, -0.1f));
    return picture;
}

Picture IconArt::Orb() {
    Picture picture(32, 32, kProjectilePixelsPerUnit);
    Painter p(picture);
    p.FillCircle({16, 16}, 15, Color::Hex(0x9B6BFF, 0.35f));
    p.FillCircle({16, 16}, 10, Color::Hex(0xB894FF));
    p.FillCircle({13, 13}, 4, Color::White().WithAlpha(0.9f));
    return picture;
}

Picture IconArt::ArrowIndicator() {
    // White so the sprite colour tints it; a dark rim keeps it readable over any tile.
    Picture picture(64, 80, kProjectilePixelsPerUnit);
    Painter p(picture);
    std::vector<Vec2> arrow = {{32, 2}, {62, 38}, {44, 38}, {44, 78}, {20, 78}, {20, 38}, {2, 38}};
    p.FillPolygon(arrow, Palette::kOutline);
    // Scaling about {32, 44} moves the tip from y = 2 to about 9.6, but the side of the shaft only
    // from x = 44 to about 41.8, so the rim is thicker at the ends than along the shaft.
    p.FillPolygon(Scaled(arrow, {32, 44}, 0.82f), Color::White());
    return picture;
}

} // namespace tf
