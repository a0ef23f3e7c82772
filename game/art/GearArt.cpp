/*
 * Paints gears and their plate from flat shapes laid over each other. LookOf picks metal, teeth
 * and spokes for the kind and level, ToothedOutline turns the tooth count into a polygon, and Gear
 * stacks shadow, body, well, spokes, hub and pips in that order. Sizes are fractions of one
 * radius, so the parts keep their proportions as a gear grows. The y axis points down, which is
 * why a quarter turn is subtracted to start at the top.
 */
#include "game/art/GearArt.h"

#include "engine/render/Painter.h"
#include "game/art/Palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tf {

using engine::Color;
using engine::Painter;
using engine::Picture;
using engine::Vec2;

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

struct GearLook {
    Color metal;
    int teeth;
    int spokes;
};

GearLook LookOf(GearKind kind, int level) {
    // Level 1 gives 0, level 3 gives 0.5 and level 5 or more gives 1, so the colour stops changing
    // there.
    float warmth = std::clamp((level - 1) / 4.0f, 0.0f, 1.0f);
    switch (kind) {
    case GearKind::Ticker:
        return {Palette::kSteel, 10, 3};
    case GearKind::Spawner:
        return {Color::Lerp(Palette::kBrass, Color::Hex(0xE0A030), warmth), 12, 4};
    case GearKind::Multiplier:
        return {Color::Lerp(Palette::kCopper, Color::Hex(0xD8502A), warmth), 14, 5};
    }
    return {Palette::kBrass, 12, 4};
}

std::vector<Vec2> ToothedOutline(Vec2 c, float tip, float root, int teeth, Vec2 offset = {}) {
    std::vector<Vec2> out;
    float pitch = kTau / teeth;
    auto at = [&](float angle, float r) { return c + offset + Vec2{std::cos(angle), std::sin(angle)} * r; };
    for (int i = 0; i < teeth; ++i) {
        // With 12 teeth the pitch is 30 degrees: a tooth leaves the root 9 degrees before its
        // middle, is at the tip from 5.1 degrees before to 5.1 after, and is back at the root at
        // 9.
        float mid = i * pitch - kTau / 4;
        out.push_back(at(mid - pitch * 0.30f, root));
        out.push_back(at(mid - pitch * 0.17f, tip));
        out.push_back(at(mid + pitch * 0.17f, tip));
        out.push_back(at(mid + pitch * 0.30f, root));
        // Three extra points make the gap follow the root circle instead of cutting straight
        // across to the next tooth.
        for (int k = 1; k < 4; ++k)
            out.push_back(at(mid + pitch * (0.30f + 0.40f * k / 4), root));
    }
    return out;
}

} // namespace

Picture GearArt::Gear(GearKind kind, int level) {
    level = std::clamp(level, 1, 12);
    GearLook look = LookOf(kind, level);
    // Pixels to the tooth tips; growth stops at level 6 so every gear still fits its cell.
    float radius = 60 * (1 + 0.04f * (std::min(level, 6) - 1));
    // Level 1 has a radius of 60 and a picture of 128 pixels. The 4 spare pixels on each side
    // leave room for the shadow, which is shifted by 2 and 3.
    int size = static_cast<int>(std::ceil(radius * 2 + 8));
    Picture picture(size, size, kPixelsPerUnit);
    Painter paint(picture);
    Vec2 c{size / 2.0f, size / 2.0f};
    float root = radius * 0.82f;

    // Shadow under the teeth, then the lit body over it.
    paint.FillPolygon(ToothedOutline(c, radius, root, look.teeth, {2, 3}),
                      Palette::Shade(look.metal, -0.45f));
    paint.FillPolygon(ToothedOutline(c, radius, root, look.teeth),
                      Painter::LinearGradient(c - Vec2{radius, radius}, Palette::Shade(look.metal, 0.25f),
                                              c + Vec2{radius, radius}, Palette::Shade(look.metal, -0.25f)));
    // Recessed wheel between rim and hub.
    float well = root * 0.74f;
    paint.FillCircle(c, well, Palette::Shade(look.metal, -0.55f));
    paint.FillRing(c, well + 1, well - 2, Palette::Shade(look.metal, -0.7f));
    // Drawn before the hub, which covers their inner ends; the outer ends reach 1 pixel past the
    // well so that no gap shows at the rim.
    for (int i = 0; i < look.spokes; ++i) {
        float a = i * kTau / look.spokes - kTau / 4;
        Vec2 dir{std::cos(a), std::sin(a)};
        paint.Line(c + dir * 2.0f, c + dir * (well + 1), radius * 0.16f, Palette::Shade(look.metal, -0.1f));
    }
    // Hub: bright cap with a hole; the ticker's red pointer shows the cell it faces (up, at rest).
    if (kind == GearKind::Ticker) {
        Vec2 pointer[] = {c + Vec2{0, -radius * 0.98f}, c + Vec2{radius * 0.16f, -radius * 0.2f},
                          c + Vec2{-radius * 0.16f, -radius * 0.2f}};
        paint.FillPolygon(pointer, Color::Hex(0xE0342C));
    }
    paint.FillCircle(c, radius * 0.24f, Palette::Shade(look.metal, -0.3f));
    // Shifted up and left, so a dark rim remains at the lower right, in line with the light on the
    // body.
    paint.FillCircle(c - Vec2{1, 1}, radius * 0.21f,
                     Painter::LinearGradient(c - Vec2{radius * 0.2f, radius * 0.2f},
                                             Palette::Shade(look.metal, 0.6f),
                                             c + Vec2{radius * 0.2f, radius * 0.2f}, look.metal));
    paint.FillCircle(c, radius * 0.07f, Palette::kOutline);
    // Pips around the hub tell the level at a glance.
    for (int i = 0; i < level && kind != GearKind::Ticker; ++i) {
        // Centres the row of pips on the bottom of the hub: level 3 puts them at -0.42, 0 and 0.42
        // radians from it. Even 12 pips span only 4.62 radians, less than a full turn, so the ends
        // do not meet.
        float a = (i - (level - 1) / 2.0f) * 0.42f + kTau / 4;
        paint.FillCircle(c + Vec2{std::cos(a), std::sin(a)} * (radius * 0.38f), radius * 0.055f,
                         Palette::Shade(look.metal, 0.7f));
    }
    return picture;
}

Picture GearArt::Plate() {
    Picture picture(96, 20, kPixelsPerUnit);
    Painter paint(picture);
    // The same shape 4 pixels lower, which shows as the plate's dark lower edge.
    paint.FillRoundedRect({2, 5}, {94, 19}, 7, Palette::kBrassShadow);
    paint.FillRoundedRect({2, 1}, {94, 15}, 7,
                          Painter::LinearGradient({0, 1}, Palette::Shade(Palette::kBrass, 0.35f), {0, 15},
                                                  Palette::Shade(Palette::kBrass, -0.15f)));
    return picture;
}

} // namespace tf
