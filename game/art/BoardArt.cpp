/*
 * Paints the backdrop, the board tiles and the end walls from rectangles, polygons and lines, back
 * to front, so each layer covers part of the one before. Only Wall uses random numbers, from a
 * generator of its own. An intact and a broken wall of one team make the same draws up to the
 * damage, so their bricks match and one can replace the other without the stones changing.
 */
#include "game/art/BoardArt.h"

#include "engine/core/Random.h"
#include "engine/render/Painter.h"
#include "game/art/Palette.h"

namespace tf {

using engine::Color;
using engine::Painter;
using engine::Picture;
using engine::Vec2;

Picture BoardArt::Background() {
    // The gradient runs only downwards, so 8 pixels of width are enough.
    Picture picture(8, 256, 8);
    Painter(picture).FillRoundedRect(
        {0, 0}, {8, 256}, 0,
        Painter::LinearGradient({0, 0}, Palette::kBackgroundTop, {0, 256}, Palette::kBackgroundBottom));
    return picture;
}

Picture BoardArt::Tile(bool light) {
    Color base = light ? Palette::kTileLight : Palette::kTileDark;
    Picture picture(96, 96, kTilePixelsPerUnit);
    Painter p(picture);
    // The lighter shape stays visible as a 1 pixel rim around the tile's face.
    p.FillRoundedRect({0, 0}, {96, 96}, 6, Palette::Shade(base, 0.12f));
    p.FillRoundedRect({1, 1}, {95, 95}, 5, base);
    return picture;
}

Picture BoardArt::Wall(Team team, bool broken) {
    constexpr int kWidth = 896, kHeight = 84; // 28 x 2.6 units: across the whole combat view
    constexpr float kBandTop = 22, kBrickW = 32, kBrickH = 15;
    Picture picture(kWidth, kHeight, kWallPixelsPerUnit);
    Painter p(picture);
    // Fixed seed: the same broken wall every time, and the game's own draws stay untouched.
    engine::Random rng(team == Team::Player ? 11 : 12);

    p.FillRect({0, kBandTop}, {kWidth, kHeight}, Palette::kMortar);
    // Each merlon is 28 pixels wide with a 20 pixel gap after it, and reaches 1 pixel into the
    // band so that no seam shows.
    for (float x = 0; x < kWidth; x += 48) // merlons along the top
        p.FillRect({x + 6, 4}, {x + 34, kBandTop + 1}, Palette::kMortar);
    // Dark stone first, then the face 3 pixels shorter, then a 2 pixel highlight, which leaves a
    // shaded lower edge. Every brick takes one random draw, so adding or reordering bricks changes
    // all later tones and the damage as well.
    auto brick = [&](Vec2 min, Vec2 max) {
        float tone = rng.Range(-0.08f, 0.08f);
        Color stone = Palette::Shade(Palette::kStone, tone);
        p.FillRect(min, max, Palette::Shade(stone, -0.25f));
        p.FillRect(min, {max.x, max.y - 3}, stone);
        p.FillRect(min, {max.x, min.y + 2}, Palette::Shade(stone, 0.2f));
    };
    for (float x = 0; x < kWidth; x += 48) {
        brick({x + 8, 6}, {x + 20, kBandTop - 1});
        brick({x + 21, 6}, {x + 32, kBandTop - 1});
    }
    int row = 0;
    // Rows start at y = 23, 40 and 57; a fourth at 74 would end at 89, below the picture's 84. Odd
    // rows begin half a brick to the left, so the joints do not line up.
    for (float y = kBandTop + 1; y + kBrickH <= kHeight; y += kBrickH + 2, ++row)
        for (float x = (row % 2 ? -kBrickW / 2 : 0); x < kWidth; x += kBrickW + 2)
            brick({x, y}, {x + kBrickW, y + kBrickH});

    Color side = team == Team::Player ? Palette::kPlayer : Palette::kOpponent;
    // Five banners, at x = 80, 264, 448, 632 and 816. The middle point of the lower edge is higher
    // than its corners, which cuts the notch.
    for (float x = 80; x < kWidth; x += 184) {
        Vec2 banner[] = {{x, kBandTop + 2},
                         {x + 26, kBandTop + 2},
                         {x + 26, kHeight - 10},
                         {x + 13, kHeight - 18},
                         {x, kHeight - 10}};
        p.FillPolygon(banner, Palette::Shade(side, -0.35f));
        Vec2 face[] = {{x + 2, kBandTop + 2},
                       {x + 24, kBandTop + 2},
                       {x + 24, kHeight - 13},
                       {x + 13, kHeight - 20},
                       {x + 2, kHeight - 13}};
        p.FillPolygon(face, side);
        p.FillCircle({x + 13, kBandTop + 18}, 5, Palette::Shade(side, 0.5f));
    }

    // Comes after the banners so that the holes go through them too.
    if (broken) {
        // Holes knocked out of the band, cracks running from them, rubble at the foot.
        for (int i = 0; i < 9; ++i) {
            // At 34 to 62 pixels deep, a hole always cuts through the band's top at 22 and always
            // stops short of the foot at 84.
            float cx = rng.Range(20.0f, kWidth - 20.0f), w = rng.Range(20.0f, 46.0f),
                  depth = rng.Range(34.0f, 62.0f);
            Vec2 hole[] = {{cx - w / 2, 0},
                           {cx + w / 2, 0},
                           {cx + w * 0.3f, depth * 0.6f},
                           {cx + w * 0.1f, depth},
                           {cx - w * 0.25f, depth * 0.7f}};
            p.ErasePolygon(hole);
            Vec2 from{cx, depth};
            for (int k = 0; k < 3; ++k) {
                Vec2 to = from + Vec2{rng.Range(-12.0f, 12.0f), rng.Range(6.0f, 14.0f)};
                p.Line(from, to, 2, Palette::kOutline);
                from = to;
            }
        }
        for (int i = 0; i < 24; ++i)
            p.FillCircle(
                {rng.Range(0.0f, static_cast<float>(kWidth)), rng.Range(kHeight - 10.0f, kHeight - 3.0f)},
                rng.Range(2.0f, 4.5f), Palette::Shade(Palette::kStone, -0.3f));
    }
    return picture;
}

} // namespace tf
