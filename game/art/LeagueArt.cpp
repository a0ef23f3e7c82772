/*
 * Draws a league's medal from its tier number, layer by layer: ribbon tails, toothed rim, disc,
 * star, gems and a highlight. The tier picks the metal, from which Shade derives the lit and dark
 * tones, and sets how many gems are drawn. Later layers hide parts of earlier ones, so the order
 * in Badge matters.
 */
#include "game/art/LeagueArt.h"

#include "engine/render/Painter.h"
#include "game/art/Palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tf {

using engine::Color;
using engine::Painter;
using engine::Picture;
using engine::Vec2;

namespace {

constexpr float kPixelsPerUnit = 128;
// Indexed by tier - 1, so the order here is the ranking of the leagues, and the number of entries
// has to follow LeagueArt::Tiers.
constexpr Color kMetals[LeagueArt::Tiers] = {
    Color::Hex(0x9AA3AD), // tin
    Color::Hex(0xD0683A), // copper
    Color::Hex(0xB08D57), // bronze
    Color::Hex(0xD5DCE4), // silver
    Palette::kGold,       // gold
    Color::Hex(0x8FE3D6), // platinum
    Color::Hex(0x7CC8FF), // diamond
};

std::vector<Vec2> Teeth(Vec2 centre, float outer, float inner, int count) {
    std::vector<Vec2> outline;
    for (int i = 0; i < count * 4; ++i) {
        float a = (static_cast<float>(i / 4) + static_cast<float>(i % 4) * 0.25f) * 2 *
                  std::numbers::pi_v<float> / static_cast<float>(count);
        float r = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
        outline.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return outline;
}

// Side is -1 or 1 and mirrors the tail about x = 64. The upper ends lie behind the medal, which is
// why both ribbons are drawn before it.
void Ribbon(Painter& p, float side) {
    Vec2 tail[] = {{64 + side * 10, 76},
                   {64 + side * 40, 78},
                   {64 + side * 46, 124},
                   {64 + side * 33, 114},
                   {64 + side * 22, 124}};
    p.FillPolygon(tail, Palette::kOutline);
    Vec2 inner[] = {{64 + side * 14, 80},
                    {64 + side * 37, 82},
                    {64 + side * 41, 116},
                    {64 + side * 33, 109},
                    {64 + side * 25, 116}};
    p.FillPolygon(inner, side < 0 ? Palette::kPlayer : Palette::Shade(Palette::kPlayer, -0.25f));
}

} // namespace

Picture LeagueArt::Badge(int tier) {
    // Keeps the metal's index inside the array and the gem count within 1 to 7: tier 0 draws as 1,
    // tier 9 as 7.
    tier = std::clamp(tier, 1, Tiers);
    Color metal = kMetals[tier - 1];
    Picture picture(128, 128, kPixelsPerUnit);
    Painter p(picture);
    Ribbon(p, -1);
    Ribbon(p, 1);

    Vec2 c{64, 56};
    p.FillPolygon(Teeth(c, 54, 45, 14), Palette::kOutline);
    p.FillPolygon(Teeth(c, 50, 41, 14), Painter::LinearGradient({30, 10}, Palette::Shade(metal, 0.35f),
                                                                {98, 104}, Palette::Shade(metal, -0.45f)));
    p.FillCircle(c, 36, Palette::kOutline);
    p.FillCircle(c, 33,
                 Painter::LinearGradient({40, 26}, Palette::Shade(metal, 0.15f), {88, 88},
                                         Palette::Shade(metal, -0.3f)));
    p.FillPolygon(Painter::StarPoints(c + Vec2{0, 3}, 21, 9, 5), Palette::Shade(metal, -0.6f));
    p.FillPolygon(Painter::StarPoints(c + Vec2{0, 1}, 18, 7.5f, 5), Palette::Shade(metal, 0.55f));

    // The gems along the top arc of the disc, centred on the top.
    constexpr float kArc = 1.9f; // radians the gems may spread over
    for (int i = 0; i < tier; ++i) {
        // A single gem takes the middle of the arc; the general formula would divide zero by zero.
        float share = tier == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(tier - 1);
        // The spread grows with the gem count, so the gap stays at 1.9 / 6, about 0.32 radians,
        // for each tier. At radius 27 that is about 8.5 pixels, just enough that a gem's 5 pixel
        // outline misses its neighbour's 3.5 pixel fill.
        float spread = kArc * static_cast<float>(tier - 1) / static_cast<float>(Tiers - 1);
        // Minus a quarter turn is the top, because y grows downward.
        float a = -std::numbers::pi_v<float> / 2 + (share - 0.5f) * spread;
        Vec2 at = c + Vec2{std::cos(a), std::sin(a)} * 27;
        p.FillCircle(at, 5, Palette::kOutline);
        p.FillCircle(at, 3.5f, tier == Tiers ? Color::White() : Palette::kGold);
    }
    p.FillCircle({44, 34}, 6, Color::White().WithAlpha(0.35f));
    return picture;
}

} // namespace tf
