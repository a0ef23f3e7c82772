/*
 * Draws pictures in code, each on its own square canvas, from filled shapes laid back to front, so
 * the order of the paint calls decides what covers what. Coordinates are pixels with y growing
 * downward. Recipes ties each name to its drawing function; Get looks the name up there and lets
 * the shared picture cache run the function when the picture is first needed. Shade, Polar and
 * Gear are the helpers that the drawings build on.
 */
#include "merge/art/GridArt.h"

#include "framework/visuals/Palette.h"

#include "engine/render/Painter.h"
#include "engine/render/PictureCache.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace tf {

using engine::Color;
using engine::Painter;
using engine::Picture;
using engine::Vec2;

namespace {

using namespace Palette;

// The drawings use fixed pixel positions made for this size, so changing it alone would leave the
// icons off centre.
constexpr int kSize = 96;
constexpr Vec2 kMid{kSize / 2.0f, kSize / 2.0f};

// The sign picks the direction, white above zero and black below, and the size is the share of the
// way there, from 0 to 1. A red of 138 shaded by -0.25 becomes about 103. The target takes the
// colour's own alpha, so transparency stays as it was.
Color Shade(Color c, float amount) {
    Color to = amount > 0 ? Color::White() : Color::Black();
    return Color::Lerp(c, to.WithAlpha(c.a), std::abs(amount));
}

// Angle 0 points right and, with y growing downward, larger angles turn clockwise.
Vec2 Polar(Vec2 centre, float radius, float radians) {
    return {centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
}

// A toothed wheel with a hub, like the board's gears.
void Gear(Painter& p, Vec2 centre, float radius, int teeth, Color body, float turn = 0) {
    Color shadow = Shade(body, -0.35f);
    // The angle from one tooth to the next; teeth must not be zero.
    float step = 2 * std::numbers::pi_v<float> / static_cast<float>(teeth);
    for (int i = 0; i < teeth; ++i) {
        float a = turn + step * static_cast<float>(i);
        // A tooth is a trapezoid, wider at its foot than at its tip. With 10 teeth a step is 36
        // degrees, so the foot spans 10.8 degrees to each side and the tip about 6.5.
        Vec2 tooth[] = {Polar(centre, radius * 0.8f, a - step * 0.3f),
                        Polar(centre, radius, a - step * 0.18f), Polar(centre, radius, a + step * 0.18f),
                        Polar(centre, radius * 0.8f, a + step * 0.3f)};
        p.FillPolygon(tooth, shadow);
    }
    // Slightly larger than the 0.8 at which the teeth start, so it covers their feet and joins
    // them without a gap.
    p.FillCircle(centre, radius * 0.82f, shadow);
    // The smaller disc leaves a dark rim of 0.08 of the radius.
    p.FillCircle(centre, radius * 0.74f, body);
    p.FillRing(centre, radius * 0.52f, radius * 0.42f, shadow);
    p.FillCircle(centre, radius * 0.22f, Shade(body, 0.35f));
    p.FillCircle(centre, radius * 0.1f, kOutline);
}

// 96 pixels at 96 pixels per unit, so every picture fills exactly one unit square.
Picture Canvas() {
    return Picture(kSize, kSize, GridArt::kPixelsPerUnit);
}

Picture Tile(Color base) {
    Picture picture = Canvas();
    Painter p(picture);
    // The lighter square shows only as a rim two pixels wide, since the base colour starts two
    // pixels further in.
    p.FillRoundedRect({1, 1}, {kSize - 1.0f, kSize - 1.0f}, 10, Shade(base, 0.14f));
    p.FillRoundedRect({3, 3}, {kSize - 3.0f, kSize - 3.0f}, 8, base);
    return picture;
}

Picture Lock() {
    Picture picture = Canvas();
    Painter p(picture);
    p.FillRoundedRect({3, 3}, {kSize - 3.0f, kSize - 3.0f}, 8, kOutline.WithAlpha(0.55f));
    // A whole ring, but the body painted later hides it from y 44 down, which leaves an arch. The
    // two bars are as thick as the ring, 17 - 10 = 7 pixels, and carry its sides straight into the
    // body.
    p.FillRing({kMid.x, 40}, 17, 10, kSteel);
    p.FillRect({kMid.x - 17, 38}, {kMid.x - 10, 48}, kSteel);
    p.FillRect({kMid.x + 10, 38}, {kMid.x + 17, 48}, kSteel);
    p.FillRoundedRect({kMid.x - 24, 44}, {kMid.x + 24, 78}, 6, kBrassShadow);
    p.FillRoundedRect({kMid.x - 22, 44}, {kMid.x + 22, 75}, 5, kBrass);
    p.FillCircle({kMid.x, 57}, 5, kOutline);
    p.FillRect({kMid.x - 2, 58}, {kMid.x + 2, 68}, kOutline);
    return picture;
}

Picture Outline(Color color, float width) {
    Picture picture = Canvas();
    Painter p(picture);
    p.FillRoundedRect({1, 1}, {kSize - 1.0f, kSize - 1.0f}, 12, color);
    // Cuts the middle out instead of painting over it, so the cell beneath stays visible. A width
    // of 6 leaves a band from pixel 1 to pixel 7 on each side.
    p.ErasePolygon(
        Painter::RoundedRectPoints({1 + width, 1 + width}, {kSize - 1 - width, kSize - 1 - width}, 8));
    return picture;
}

// Four corner brackets: where an equal item waits.
Picture PotentialMerge() {
    Picture picture = Canvas();
    Painter p(picture);
    constexpr float kIn = 8, kArm = 22, kW = 6;
    // The low bit of the number picks left or right, the high bit top or bottom. Corner 3 starts
    // at (88, 88), and its arms run inward to 66.
    for (int corner = 0; corner < 4; ++corner) {
        float x = corner % 2 ? kSize - kIn : kIn;
        float y = corner / 2 ? kSize - kIn : kIn;
        float dx = corner % 2 ? -kArm : kArm;
        float dy = corner / 2 ? -kArm : kArm;
        p.Line({x, y}, {x + dx, y}, kW, kPlayer);
        p.Line({x, y}, {x, y + dy}, kW, kPlayer);
    }
    return picture;
}

Picture MergeMark() {
    Picture picture = Canvas();
    Painter p(picture);
    p.FillRoundedRect({4, 4}, {kSize - 4.0f, kSize - 4.0f}, 10, kGain.WithAlpha(0.35f));
    p.FillRoundedRect({4, 4}, {kSize - 4.0f, kSize - 4.0f}, 10, kGain.WithAlpha(0.0f));
    p.FillRing(kMid, 16, 10, kGain);
    return picture;
}

Picture Bolt() {
    Picture picture = Canvas();
    Painter p(picture);
    p.FillRoundedRect({40, 40}, {56, 84}, 4, Shade(kSteel, -0.3f));
    // Five thread lines, at y 46, 54, 62, 70 and 78, each rising three pixels to the right and
    // kept inside the shank.
    for (float y = 46; y < 82; y += 8)
        p.Line({41, y + 3}, {55, y}, 2.5f, Shade(kSteel, -0.55f));
    std::vector<Vec2> hex;
    for (int i = 0; i < 6; ++i)
        hex.push_back(Polar({kMid.x, 32}, 22, std::numbers::pi_v<float> / 3 * static_cast<float>(i)));
    p.FillPolygon(hex, Shade(kSteel, -0.35f));
    // The face is smaller and two pixels higher than the dark hexagon, which therefore shows more
    // below than above and gives the head thickness.
    std::vector<Vec2> face;
    for (int i = 0; i < 6; ++i)
        face.push_back(Polar({kMid.x, 30}, 19, std::numbers::pi_v<float> / 3 * static_cast<float>(i)));
    p.FillPolygon(face, kSteel);
    p.FillCircle({kMid.x, 30}, 7, Shade(kSteel, 0.4f));
    return picture;
}

Picture Spring() {
    Picture picture = Canvas();
    Painter p(picture);
    Color coil = Shade(kSteel, 0.1f);
    p.FillRoundedRect({26, 12}, {70, 20}, 4, kCopper);
    p.FillRoundedRect({26, 76}, {70, 84}, 4, kCopper);
    float y = 20;
    bool left = true;
    while (y < 76) {
        // Clamped so that the coil ends exactly at the lower plate. From 20 in steps of 9 the
        // strokes reach 74, and the last one covers only the 2 pixels left.
        float next = std::min(y + 9.0f, 76.0f);
        p.Line({left ? 28.0f : 68.0f, y}, {left ? 68.0f : 28.0f, next}, 6, Shade(coil, -0.35f));
        // The same stroke, thinner and one pixel higher, so the dark one stays visible mostly
        // underneath as shade.
        p.Line({left ? 28.0f : 68.0f, y - 1}, {left ? 68.0f : 28.0f, next - 1}, 3.5f, coil);
        y = next;
        left = !left;
    }
    return picture;
}

Picture Gearbox() {
    Picture picture = Canvas();
    Painter p(picture);
    p.FillRoundedRect({10, 34}, {86, 88}, 8, Shade(kCopper, -0.4f));
    p.FillRoundedRect({12, 34}, {84, 84}, 7, kCopper);
    p.FillRect({12, 50}, {84, 54}, Shade(kCopper, -0.25f));
    for (float x : {22.0f, 74.0f})
        p.FillCircle({x, 44}, 3.5f, Shade(kCopper, 0.4f));
    // Drawn after the case so that the gears lie over its upper edge; the second is turned by 0.3
    // radians so its teeth stand at a different angle.
    Gear(p, {36, 30}, 22, 10, kBrass);
    Gear(p, {64, 24}, 16, 8, kSteel, 0.3f);
    return picture;
}

Picture Clockwork() {
    Picture picture = Canvas();
    Painter p(picture);
    // Comes first, so the clock face hides the part of the gear behind it.
    Gear(p, {68, 28}, 20, 9, kCopper);
    p.FillCircle({42, 52}, 36, kBrassShadow);
    p.FillCircle({42, 52}, 32, kBrass);
    p.FillCircle({42, 52}, 26, Color::Hex(0xF4ECD8));
    for (int i = 0; i < 12; ++i) {
        float a = std::numbers::pi_v<float> / 6 * static_cast<float>(i);
        // Every third mark is 4 pixels wide instead of 2, which picks out the quarters at 3, 6, 9
        // and 12 o'clock.
        p.Line(Polar({42, 52}, 20, a), Polar({42, 52}, 24, a), i % 3 ? 2 : 4, kOutline);
    }
    p.Line({42, 52}, {42, 34}, 4, kOutline);
    p.Line({42, 52}, {56, 58}, 3, kOutline);
    p.FillCircle({42, 52}, 4, Color::Hex(0xD2464B));
    return picture;
}

Picture Automaton() {
    Picture picture = Canvas();
    Painter p(picture);
    p.Line({48, 8}, {48, 20}, 4, kSteel);
    p.FillCircle({48, 8}, 6, Color::Hex(0xD2464B));
    // The darker plate reaches 2 pixels past the head at the sides and 4 below, giving an edge
    // with a heavier underside.
    p.FillRoundedRect({18, 18}, {78, 64}, 14, Shade(kPlayer, -0.4f));
    p.FillRoundedRect({20, 18}, {76, 60}, 12, kPlayer);
    p.FillCircle({36, 38}, 9, kOutline);
    p.FillCircle({60, 38}, 9, kOutline);
    p.FillCircle({36, 38}, 5, kGold);
    p.FillCircle({60, 38}, 5, kGold);
    p.FillRoundedRect({34, 50}, {62, 55}, 2, kOutline);
    p.FillRoundedRect({26, 64}, {70, 90}, 8, Shade(kSteel, -0.3f));
    Gear(p, {48, 77}, 11, 8, kBrass);
    return picture;
}

Picture ScrapPile() {
    Picture picture = Canvas();
    Painter p(picture);
    Color rust = Color::Hex(0x8B5A2B);
    // The three scraps overlap from back to front and end near the same height, so they seem to
    // rest on one ground.
    Vec2 plate[] = {{10, 84}, {22, 52}, {50, 44}, {62, 60}, {56, 84}};
    p.FillPolygon(plate, Shade(rust, -0.2f));
    Vec2 sheet[] = {{40, 86}, {52, 50}, {80, 40}, {88, 86}};
    p.FillPolygon(sheet, Shade(Color::Hex(0x8A8F99), -0.25f));
    Vec2 shard[] = {{26, 86}, {36, 62}, {70, 66}, {74, 86}};
    p.FillPolygon(shard, Color::Hex(0x8A8F99));
    Gear(p, {34, 48}, 16, 8, Shade(kBrass, -0.3f), 0.4f);
    p.Line({56, 58}, {82, 30}, 5, Shade(kSteel, -0.2f));
    p.FillCircle({60, 78}, 4, Shade(rust, 0.2f));
    return picture;
}

const std::map<std::string, std::function<Picture()>>& Recipes() {
    // Built once, on the first call. The map is sorted by name, so Names returns alphabetical
    // order and not the order written here.
    static const std::map<std::string, std::function<Picture()>> recipes{
        {"grid_cell_light", [] { return Tile(kTileLight); }},
        {"grid_cell_dark", [] { return Tile(kTileDark); }},
        {"cell_lock", Lock},
        {"cell_highlight", [] { return Outline(kGold, 6); }},
        {"cell_potential_merge", PotentialMerge},
        {"cell_merge", MergeMark},
        {"icon_bolt", Bolt},
        {"icon_spring", Spring},
        {"icon_gearbox", Gearbox},
        {"icon_clockwork", Clockwork},
        {"icon_automaton", Automaton},
        {"icon_scrap_pile", ScrapPile},
    };
    return recipes;
}

} // namespace

engine::PicturePtr GridArt::Get(const std::string& name) {
    auto recipe = Recipes().find(name);
    // An unknown name returns before the cache is asked, so it leaves no entry there.
    if (recipe == Recipes().end()) return nullptr;
    // The bare name is the key in a cache that other art uses too, so a new picture needs a name
    // nobody else draws under.
    return engine::PictureCache::GetOrCreate(name, recipe->second);
}

std::vector<std::string> GridArt::Names() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : Recipes())
        names.push_back(name);
    return names;
}

} // namespace tf
