/*
 * Builds the pointing glove and the engineer's portrait from rounded boxes, circles and lines in
 * fixed pixel positions. The glove's parts go through Outlined, which merges them into one
 * silhouette; the portrait is layered by hand from the backdrop forward, so moving a call changes
 * what covers what.
 */
#include "game/art/TutorialArt.h"

#include "engine/render/Painter.h"
#include "game/art/Palette.h"

namespace tf {

using engine::Color;
using engine::Painter;
using engine::Picture;
using engine::Vec2;

namespace {

constexpr float kPixelsPerUnit = 128;
constexpr float kRim = 5;
constexpr Color kGlove = Color::White();
constexpr Color kGloveShade = Color::Hex(0xD9DEE6);
constexpr Color kSkin = Color::Hex(0xF1C7A0);
constexpr Color kHair = Color::Hex(0x5A3A22);

struct Box {
    Vec2 min, max;
    float radius;
};

// Every part outlined first and filled after, so the outlines never cut across the glove.
void Outlined(Painter& p, std::initializer_list<Box> boxes, Color fill) {
    // The rim is added to the corner radius as well as the size, so inner and outer corners share
    // a centre and the rim keeps its width around the bend. The finger's top at y = 6 puts its
    // outline at y = 1, just inside the picture.
    for (const Box& b : boxes)
        p.FillRoundedRect(b.min - Vec2{kRim, kRim}, b.max + Vec2{kRim, kRim}, b.radius + kRim,
                          Palette::kOutline);
    for (const Box& b : boxes)
        p.FillRoundedRect(b.min, b.max, b.radius, fill);
}

} // namespace

Picture TutorialArt::Finger() {
    Picture picture(128, 176, kPixelsPerUnit);
    Painter p(picture);
    Outlined(p,
             {{{50, 6}, {76, 100}, 13},   // the pointing finger
              {{30, 74}, {104, 148}, 22}, // the fist
              {{14, 96}, {44, 124}, 14}}, // the thumb
             kGlove);
    for (float y : {82.0f, 104.0f, 126.0f})
        p.Line({80, y}, {102, y}, 3, kGloveShade);
    // The cuff comes after the glove and covers the lower edge of the fist's outline.
    p.FillRoundedRect({36, 146}, {98, 170}, 6, Palette::kOutline);
    p.FillRoundedRect({40, 150}, {94, 166}, 4, Palette::kPlayer);
    return picture;
}

Picture TutorialArt::EngineerPortrait() {
    Picture picture(256, 256, kPixelsPerUnit);
    Painter p(picture);
    Vec2 c{128, 128};
    p.FillCircle(c, 124, Palette::kOutline);
    p.FillCircle(c, 118,
                 Painter::LinearGradient({40, 20}, Palette::kBackgroundTop, {216, 236}, Palette::kTileDark));
    // Shoulders in a work coat, then the head.
    p.FillRoundedRect({44, 196}, {212, 280}, 60, Palette::kOutline);
    // The coat runs to y = 280 in a picture 256 high, so its lower end falls outside and the
    // figure looks cut off by the frame.
    p.FillRoundedRect({50, 202}, {206, 280}, 54, Palette::kCopper);
    p.FillCircle({128, 120}, 64, Palette::kOutline);
    p.FillCircle({128, 120}, 58, kSkin);
    // Hair, and the goggles pushed up on the brow.
    p.FillRoundedRect({70, 60}, {186, 92}, 16, kHair);
    p.FillRect({72, 86}, {184, 96}, Palette::kOutline);
    for (float x : {100.0f, 156.0f}) {
        // The goggles reach down to y = 106 and the eyes begin at 118, so a larger or lower lens
        // soon touches them.
        p.FillCircle({x, 84}, 22, Palette::kOutline);
        p.FillCircle({x, 84}, 16, Palette::kBrass);
        p.FillCircle({x, 84}, 10, Palette::Shade(Palette::kSteel, 0.3f));
    }
    // Eyes, a moustache and a smile.
    for (float x : {106.0f, 150.0f})
        p.FillCircle({x, 124}, 6, Palette::kOutline);
    p.FillRoundedRect({98, 146}, {158, 160}, 7, kHair);
    p.Line({112, 168}, {144, 168}, 4, Palette::kOutline);
    return picture;
}

} // namespace tf
