/*
 * Draws units as round bodies that carry a type mark, and the same marks alone on a disc. Both
 * Unit and Icon end in Mark, which picks the drawing by the type's name and scales it from one
 * size, so a weapon looks the same in either place. MarkOf turns a roster id into such a name, and
 * IsType tells whether a name is one of the known marks. A name that Mark does not know draws
 * nothing, leaving a bare body or disc.
 */
#include "game/art/UnitArt.h"

#include "engine/render/Painter.h"
#include "game/art/Palette.h"

#include <algorithm>
#include <cmath>

namespace tf {

using engine::Color;
using engine::Painter;
using engine::Picture;
using engine::Vec2;

namespace {

// Draws a type mark centred on c, s pixels tall.
void Mark(Painter& p, const std::string& type, Vec2 c, float s) {
    // Strokes and offsets are fractions of s, so the mark keeps its proportions: the stroke is 5.4
    // pixels at the size 60 used on units and about 4 at the icon's 44. In each branch the wider
    // outline strokes go first and the coloured ones over them.
    float w = s * 0.09f; // stroke width
    Color outline = Palette::kOutline;
    if (type == "soldier") {
        p.Line(c + Vec2{0, s * 0.45f}, c + Vec2{0, -s * 0.45f}, w * 2.2f, outline);
        p.Line(c + Vec2{0, s * 0.2f}, c + Vec2{0, -s * 0.45f}, w * 1.3f, Palette::kBlade);
        p.Line(c + Vec2{-s * 0.2f, s * 0.2f}, c + Vec2{s * 0.2f, s * 0.2f}, w * 1.6f, Palette::kGold);
        p.Line(c + Vec2{0, s * 0.22f}, c + Vec2{0, s * 0.42f}, w * 1.3f, Palette::kWood);
    } else if (type == "archer") {
        std::vector<Vec2> arc;
        for (int i = 0; i <= 12; ++i) {
            // Thirteen points from -70 to 70 degrees bend the bow to the right; the shift of -0.15
            // s brings it back towards the middle of the mark.
            float a = (-70 + 140.0f * i / 12) * engine::kDegToRad;
            arc.push_back(c + Vec2{-s * 0.15f + std::cos(a) * s * 0.4f, std::sin(a) * s * 0.45f});
        }
        // The whole outline is laid before any wood. In a single loop each segment's outline would
        // cover the end of the wood just drawn at the joint.
        for (size_t i = 0; i + 1 < arc.size(); ++i)
            p.Line(arc[i], arc[i + 1], w * 2.2f, outline);
        for (size_t i = 0; i + 1 < arc.size(); ++i)
            p.Line(arc[i], arc[i + 1], w * 1.3f, Palette::kWood);
        // The string joins the first and last points of the arc, so it follows the bow if the
        // angles change.
        p.Line(arc.front(), arc.back(), w * 0.6f, Palette::kBlade);
    } else if (type == "shield") {
        std::vector<Vec2> crest = {c + Vec2{-s * 0.35f, -s * 0.4f}, c + Vec2{s * 0.35f, -s * 0.4f},
                                   c + Vec2{s * 0.32f, s * 0.1f}, c + Vec2{0, s * 0.45f},
                                   c + Vec2{-s * 0.32f, s * 0.1f}};
        p.FillPolygon(crest, outline);
        std::vector<Vec2> inner;
        for (Vec2 v : crest)
            inner.push_back(c + (v - c) * 0.78f);
        p.FillPolygon(inner, Palette::kSteel);
        p.Line(c + Vec2{0, -s * 0.3f}, c + Vec2{0, s * 0.3f}, w, Palette::kGold);
    } else if (type == "staff") {
        p.Line(c + Vec2{0, s * 0.48f}, c + Vec2{0, -s * 0.25f}, w * 2.0f, outline);
        p.Line(c + Vec2{0, s * 0.46f}, c + Vec2{0, -s * 0.25f}, w * 1.2f, Palette::kWood);
        p.FillCircle(c + Vec2{0, -s * 0.33f}, s * 0.17f, outline);
        p.FillCircle(c + Vec2{0, -s * 0.33f}, s * 0.13f, Color::Hex(0x9B6BFF));
        p.FillCircle(c + Vec2{-s * 0.04f, -s * 0.37f}, s * 0.045f, Color::White());
    } else if (type == "axe") {
        p.Line(c + Vec2{0, s * 0.48f}, c + Vec2{0, -s * 0.45f}, w * 2.0f, outline);
        p.Line(c + Vec2{0, s * 0.46f}, c + Vec2{0, -s * 0.43f}, w * 1.2f, Palette::kWood);
        std::vector<Vec2> blade;
        for (int i = 0; i <= 10; ++i) {
            float a = (-60 + 120.0f * i / 10) * engine::kDegToRad;
            blade.push_back(c + Vec2{std::cos(a) * s * 0.42f, -s * 0.22f + std::sin(a) * s * 0.3f});
        }
        // The arc ends at the lower corner of the edge, so the lower point on the haft must come
        // first and the upper one second; the other way round the polygon would cross itself.
        blade.push_back(c + Vec2{0, -s * 0.1f});
        blade.push_back(c + Vec2{0, -s * 0.34f});
        p.FillPolygon(blade, outline);
        std::vector<Vec2> inner;
        // The inner blade shrinks towards a point within the blade. The mark's centre c lies
        // outside this shape, and shrinking towards it would push the fill against one side of the
        // outline.
        Vec2 bc = c + Vec2{s * 0.12f, -s * 0.22f};
        for (Vec2 v : blade)
            inner.push_back(bc + (v - bc) * 0.72f);
        p.FillPolygon(inner, Palette::kBlade);
    } else if (type == "hammer") {
        p.Line(c + Vec2{0, s * 0.48f}, c + Vec2{0, -s * 0.3f}, w * 2.0f, outline);
        p.Line(c + Vec2{0, s * 0.46f}, c + Vec2{0, -s * 0.3f}, w * 1.2f, Palette::kWood);
        Vec2 head[] = {c + Vec2{-s * 0.3f, -s * 0.5f}, c + Vec2{s * 0.3f, -s * 0.5f},
                       c + Vec2{s * 0.3f, -s * 0.22f}, c + Vec2{-s * 0.3f, -s * 0.22f}};
        p.FillPolygon(head, outline);
        // The face is inset by 0.05 s at the sides and 0.04 s at top and bottom, so at size 60 the
        // rim is 3 and 2.4 pixels wide.
        Vec2 face[] = {c + Vec2{-s * 0.25f, -s * 0.46f}, c + Vec2{s * 0.25f, -s * 0.46f},
                       c + Vec2{s * 0.25f, -s * 0.26f}, c + Vec2{-s * 0.25f, -s * 0.26f}};
        p.FillPolygon(face, Palette::kSteel);
    } else if (type == "crown") {
        std::vector<Vec2> crown = {c + Vec2{-s * 0.36f, s * 0.25f}, c + Vec2{s * 0.36f, s * 0.25f},
                                   c + Vec2{s * 0.4f, -s * 0.3f},   c + Vec2{s * 0.18f, -s * 0.05f},
                                   c + Vec2{0, -s * 0.4f},          c + Vec2{-s * 0.18f, -s * 0.05f},
                                   c + Vec2{-s * 0.4f, -s * 0.3f}};
        p.FillPolygon(crown, outline);
        std::vector<Vec2> inner;
        Vec2 cc = c + Vec2{0, -s * 0.02f};
        for (Vec2 v : crown)
            inner.push_back(cc + (v - cc) * 0.8f);
        p.FillPolygon(inner, Palette::kGold);
    } else if (type == "spear") {
        p.Line(c + Vec2{0, s * 0.5f}, c + Vec2{0, -s * 0.2f}, w * 1.9f, outline);
        p.Line(c + Vec2{0, s * 0.48f}, c + Vec2{0, -s * 0.2f}, w * 1.1f, Palette::kWood);
        Vec2 tip[] = {c + Vec2{0, -s * 0.52f}, c + Vec2{s * 0.13f, -s * 0.18f},
                      c + Vec2{-s * 0.13f, -s * 0.18f}};
        p.FillPolygon(tip, outline);
        Vec2 inner[] = {c + Vec2{0, -s * 0.45f}, c + Vec2{s * 0.08f, -s * 0.21f},
                        c + Vec2{-s * 0.08f, -s * 0.21f}};
        p.FillPolygon(inner, Palette::kBlade);
    }
}

} // namespace

// These names must match the branches in Mark: a type added only here passes IsType and yet draws
// no mark. The list is built on the first call and shared after that, so the returned reference
// stays valid.
const std::vector<std::string>& UnitArt::Types() {
    static const std::vector<std::string> types = {"soldier", "archer", "shield", "staff",
                                                   "axe",     "spear",  "hammer", "crown"};
    return types;
}

// Ids outside the table come back as they are, which lets "soldier" and "archer" serve as both
// unit and mark. An unknown id also passes through, so the result is not certain to be a type;
// IsType can tell.
std::string UnitArt::MarkOf(const std::string& unitId) {
    static const std::pair<const char*, const char*> marks[] = {
        {"berserker", "axe"}, {"spearman", "spear"}, {"knight", "shield"},
        {"healer", "staff"},  {"giant", "hammer"},   {"warchief", "crown"},
    };
    for (auto [unit, mark] : marks)
        if (unitId == unit) return mark;
    return unitId;
}

bool UnitArt::IsType(const std::string& type) {
    return std::find(Types().begin(), Types().end(), type) != Types().end();
}

// Expects a mark name, not a roster id: "berserker" would give a body with empty hands, while
// MarkOf turns it into "axe" first.
Picture UnitArt::Unit(const std::string& type, Team team) {
    Color side = team == Team::Player ? Palette::kPlayer : Palette::kOpponent;
    Picture picture(96, 96, kPixelsPerUnit);
    Painter p(picture);
    // The body sits left of and below the picture's centre at {48, 48}, which leaves room for the
    // mark at the upper right. With radius 31 it ends at x = 75, while the mark is centred on x =
    // 72, across that edge.
    Vec2 c{44, 54};
    // Soft ground shadow, outlined body lit from the top left, eyes looking ahead (up).
    p.FillCircle(c + Vec2{2, 6}, 31, Palette::kOutline.WithAlpha(0.45f));
    p.FillCircle(c, 31, Palette::kOutline);
    p.FillCircle(c, 28,
                 Painter::LinearGradient(c - Vec2{20, 20}, Palette::Shade(side, 0.35f), c + Vec2{20, 24},
                                         Palette::Shade(side, -0.3f)));
    p.FillCircle(c - Vec2{10, 12}, 7, Color::White().WithAlpha(0.35f));
    for (float dx : {-9.0f, 9.0f}) {
        p.FillCircle(c + Vec2{dx, -10}, 5.5f, Color::White());
        p.FillCircle(c + Vec2{dx, -12}, 3, Palette::kOutline);
    }
    // The mark is held at the right side, crossing the body's edge so the silhouette tells the type.
    Mark(p, type, {72, 42}, 60);
    return picture;
}

Picture UnitArt::Icon(const std::string& type) {
    Picture picture(64, 64, kPixelsPerUnit);
    Painter p(picture);
    p.FillCircle({32, 32}, 30, Palette::kOutline.WithAlpha(0.85f));
    p.FillRing({32, 32}, 30, 27, Palette::kGold);
    // At 44 pixels the mark stays within the ring's inner radius of 27; its furthest corner, on
    // the hammer's head, is about 25.7 from the centre.
    Mark(p, type, {32, 32}, 44);
    return picture;
}

} // namespace tf
