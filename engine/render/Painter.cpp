/*
 * Rasterises antialiased shapes into a Picture on the CPU. Polygons take their coverage from
 * RasterPolygon, circles, rings and lines from the distance to their edge in FillDistance; fills
 * on both paths end in BlendAt, which asks Colours for the pixel's colour and mixes it in with
 * Blend. Rectangles work out their own overlap and call Blend directly. With the paints flag off,
 * the drawing methods leave the picture untouched, and Make overrides what PaintsNow answers while
 * its recipe runs.
 */
#include "engine/render/Painter.h"

#include "engine/core/Context.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace tf::engine {

namespace {

// Vertical samples per pixel row; horizontal coverage is computed exactly.
constexpr int kSubRows = 4;

// Where an outline edge meets a sample line. The winding is 1 if y grows along the edge and -1 if
// it falls.
struct Crossing {
    float x;
    int winding;
};

// Set while Painter::Make runs a recipe; recipes run on the main thread only.
std::optional<bool> paintsOverride;

} // namespace

// A shader's colours as bytes: once for one colour, once a row for a gradient across the rows.
class Painter::Colours {
public:
    explicit Colours(const Shader& shader) : shader(shader), solid(Rgba8::From(shader.from)) {}

    Rgba8 At(int x, int y) {
        if (shader.IsSolid()) return solid;
        // A gradient that also runs across x needs its colour worked out per pixel; otherwise one
        // colour serves the whole row.
        if (shader.ab.x != 0) return Rgba8::From(shader.At({x + 0.5f, y + 0.5f}));
        if (y != row) {
            row = y;
            rowColour = Rgba8::From(shader.At({0.5f, y + 0.5f}));
        }
        return rowColour;
    }

private:
    // Held by reference, so the shader must outlive this object. A temporary passed to a fill
    // lasts until that call ends.
    const Shader& shader;
    Rgba8 solid;
    // No drawn row is -1, so the first lookup always fills rowColour.
    int row = -1;
    Rgba8 rowColour;
};

// Draws s over d with straight, not premultiplied, alpha; coverage runs from 0 to 255 and scales
// the source alpha. Alpha 128 at coverage 128 gives 64.
void Painter::Blend(Rgba8& d, Rgba8 s, int coverage) {
    int sa = (s.a * coverage + 127) / 255;
    if (sa == 0) return;
    // A fully opaque source hides what was there, and an empty pixel has no colour to mix, so both
    // cases simply overwrite.
    if (sa == 255 || d.a == 0) {
        d = {s.r, s.g, s.b, static_cast<uint8_t>(sa)};
        return;
    }
    if (d.a == 255) {
        auto mix = [&](int sc, int dc) {
            return static_cast<uint8_t>((sc * sa + dc * (255 - sa) + 127) / 255);
        };
        d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), 255};
        return;
    }
    // Both partly transparent: the weights are in 255ths of 255ths.
    int dw = d.a * (255 - sa);
    // Cannot be zero, as sa is at least 1 here. With both alphas at 128, dw is 16256 and outA
    // 48896, so the result has alpha 192 and the source supplies about two thirds of the colour.
    int outA = sa * 255 + dw;
    auto mix = [&](int sc, int dc) {
        return static_cast<uint8_t>((sc * sa * 255 + dc * dw + outA / 2) / outA);
    };
    d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<uint8_t>((outA + 127) / 255)};
}

// The callers clip to the picture first; x and y are not checked here. Coverage that rounds to 0
// returns before a colour is worked out.
void Painter::BlendAt(int x, int y, Colours& colours, float coverage) {
    int c = static_cast<int>(std::clamp(coverage, 0.0f, 1.0f) * 255.0f + 0.5f);
    if (c == 0) return;
    Blend(target.Pixels()[static_cast<size_t>(y) * static_cast<size_t>(target.Width()) +
                          static_cast<size_t>(x)],
          colours.At(x, y), c);
}

bool Painter::PaintsNow() {
    // A recipe's setting goes before the context's. With neither, as in code run outside an
    // engine, painting is on.
    if (paintsOverride) return *paintsOverride;
    return !Context::HasCurrent() || Context::Current().Presents();
}

Picture Painter::Make(const std::function<Picture()>& recipe, bool paints) {
    // The previous setting is kept and put back by Restore's destructor, so recipes may nest and
    // one that throws does not leave its override behind.
    std::optional<bool> outer = std::exchange(paintsOverride, paints);
    struct Restore {
        std::optional<bool> outer;
        ~Restore() { paintsOverride = outer; }
    } restore{outer};
    return recipe();
}

Painter::Painter(Picture& target, bool paints) : target(target), paints(paints) {}

// Overwrites instead of blending, so a transparent colour empties the picture.
void Painter::Clear(Color c) {
    if (!paints) return;
    std::fill(target.Pixels().begin(), target.Pixels().end(), Rgba8::From(c));
}

void Painter::FillPolygon(std::span<const Vec2> points, Color c) {
    FillPolygon(points, Solid(c));
}

void Painter::FillPolygon(std::span<const Vec2> points, const Shader& shader) {
    Colours colours(shader);
    RasterPolygon(points, [&](int x, int y, float coverage) { BlendAt(x, y, colours, coverage); });
}

void Painter::ErasePolygon(std::span<const Vec2> points) {
    RasterPolygon(points, [&](int x, int y, float coverage) {
        Rgba8 p = target.At(x, y);
        // Only alpha shrinks and the colour stays: alpha 200 at coverage 0.25 becomes 150.
        p.a = static_cast<uint8_t>(p.a * (1 - std::clamp(coverage, 0.0f, 1.0f)) + 0.5f);
        target.Set(x, y, p);
    });
}

// Calls apply at most once per pixel, with the coverage summed over the row's sample lines. The
// outline closes itself from last point to first, may be concave, and is filled wherever its
// winding is not zero.
template <class Apply>
void Painter::RasterPolygon(std::span<const Vec2> points, const Apply& apply) {
    if (!paints || points.size() < 3) return;
    float minY = points[0].y, maxY = points[0].y;
    for (auto p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int width = target.Width();
    int rowFrom = std::max(0, static_cast<int>(std::floor(minY)));
    int rowTo = std::min(target.Height() - 1, static_cast<int>(std::ceil(maxY)));
    // Per row: the partly covered pixels at the ends of each span, and steps of a running sum for
    // the fully covered ones between them, so a sub-row costs its crossings, not its width.
    std::vector<float> edge(static_cast<size_t>(width) + 1), step(static_cast<size_t>(width) + 1);
    std::vector<Crossing> crossings;
    constexpr float kWeight = 1.0f / kSubRows;

    for (int row = rowFrom; row <= rowTo; ++row) {
        int spanFrom = width, spanTo = -1;
        for (int sub = 0; sub < kSubRows; ++sub) {
            // Sample lines lie at 0.125, 0.375, 0.625 and 0.875 of the row, each in the middle of
            // its quarter.
            float y = row + (sub + 0.5f) / kSubRows;
            crossings.clear();
            for (size_t i = 0; i < points.size(); ++i) {
                Vec2 a = points[i], b = points[(i + 1) % points.size()];
                // Counting a point on the line as belonging to one side only makes an outline
                // passing through a vertex cross once, not twice. It also skips horizontal edges,
                // which would divide by zero below.
                if ((a.y <= y) == (b.y <= y)) continue;
                float t = (y - a.y) / (b.y - a.y);
                crossings.push_back({a.x + (b.x - a.x) * t, b.y > a.y ? 1 : -1});
            }
            std::sort(crossings.begin(), crossings.end(), [](auto& l, auto& r) { return l.x < r.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                // The sum now describes the stretch up to the next crossing. Two overlapping loops
                // of the same direction give 1, 2, 1, so the overlap stays filled.
                winding += crossings[i].winding;
                if (winding == 0) continue;
                float x0 = std::clamp(crossings[i].x, 0.0f, static_cast<float>(width));
                float x1 = std::clamp(crossings[i + 1].x, 0.0f, static_cast<float>(width));
                if (x1 <= x0) continue;
                // A span reaching the right border has last equal to width, which is why both
                // buffers have one extra element.
                auto first = static_cast<size_t>(x0), last = static_cast<size_t>(x1);
                if (first == last) {
                    edge[first] += (x1 - x0) * kWeight;
                } else {
                    // A span from 2.25 to 5.5 adds 0.1875 to edge 2 and 0.125 to edge 5, while the
                    // steps at 3 and 5 give pixels 3 and 4 the full 0.25.
                    edge[first] += (static_cast<float>(first + 1) - x0) * kWeight;
                    step[first + 1] += kWeight;
                    step[last] -= kWeight;
                    edge[last] += (x1 - static_cast<float>(last)) * kWeight;
                }
                spanFrom = std::min(spanFrom, static_cast<int>(first));
                spanTo = std::max(spanTo, static_cast<int>(last));
            }
        }
        float running = 0;
        for (int px = spanFrom; px <= spanTo; ++px) {
            auto i = static_cast<size_t>(px);
            running += step[i];
            float cov = running + edge[i];
            // Zeroed on the way, so the next row starts with empty buffers without clearing their
            // full width.
            step[i] = edge[i] = 0;
            if (px < width && cov > 1e-6f) apply(px, row, cov);
        }
    }
}

// Asks coverage at each pixel centre in the box, clipped to the picture. The box must take in the
// soft edge too, or the shape is cut off there.
template <class Coverage>
void Painter::FillDistance(Vec2 min, Vec2 max, const Coverage& coverage, const Shader& shader) {
    if (!paints) return;
    int x0 = std::max(0, static_cast<int>(std::floor(min.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(min.y)));
    int x1 = std::min(target.Width() - 1, static_cast<int>(std::ceil(max.x)));
    int y1 = std::min(target.Height() - 1, static_cast<int>(std::ceil(max.y)));
    Colours colours(shader);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (float cov = coverage(Vec2{x + 0.5f, y + 0.5f}); cov > 0) BlendAt(x, y, colours, cov);
}

void Painter::FillCircle(Vec2 centre, float radius, Color c) {
    FillCircle(centre, radius, Solid(c));
}

void Painter::FillCircle(Vec2 centre, float radius, const Shader& shader) {
    // One pixel wider than the radius, as coverage fades from 1 to 0 between half a pixel inside
    // the edge and half a pixel outside.
    Vec2 r{radius + 1, radius + 1};
    FillDistance(
        centre - r, centre + r,
        [&](Vec2 p) { return std::clamp(radius - Vec2::Distance(p, centre) + 0.5f, 0.0f, 1.0f); }, shader);
}

void Painter::FillRing(Vec2 centre, float outerRadius, float innerRadius, Color c) {
    Vec2 r{outerRadius + 1, outerRadius + 1};
    FillDistance(
        centre - r, centre + r,
        [&](Vec2 p) {
            float d = Vec2::Distance(p, centre);
            float outer = std::clamp(outerRadius - d + 0.5f, 0.0f, 1.0f);
            float inner = std::clamp(d - innerRadius + 0.5f, 0.0f, 1.0f);
            // A pixel counts only as far as it is both inside the outer circle and outside the
            // inner one.
            return std::min(outer, inner);
        },
        Solid(c));
}

void Painter::FillRect(Vec2 min, Vec2 max, Color c) {
    if (!paints) return;
    // Exact coverage, each pixel's overlap with the rectangle: walls are hundreds of these.
    float x0 = std::max(0.0f, std::min(min.x, max.x)),
          x1 = std::min<float>(target.Width(), std::max(min.x, max.x));
    float y0 = std::max(0.0f, std::min(min.y, max.y)),
          y1 = std::min<float>(target.Height(), std::max(min.y, max.y));
    if (x1 <= x0 || y1 <= y0) return;
    Rgba8 solid = Rgba8::From(c);
    int columns = static_cast<int>(std::ceil(x1));
    for (int y = static_cast<int>(y0); y < static_cast<int>(std::ceil(y1)); ++y) {
        // The part of this row inside the rectangle: from 2.25 to 3.5, row 2 has 0.75 and row 3
        // has 0.5. Multiplied by the same measure across x, it gives the exact overlap.
        float rowCover = std::min(y1, y + 1.0f) - std::max(y0, static_cast<float>(y));
        Rgba8* row = target.Pixels().data() + static_cast<size_t>(y) * static_cast<size_t>(target.Width());
        for (int x = static_cast<int>(x0); x < columns; ++x) {
            float cover = rowCover * (std::min(x1, x + 1.0f) - std::max(x0, static_cast<float>(x)));
            Blend(row[x], solid, static_cast<int>(cover * 255.0f + 0.5f));
        }
    }
}

void Painter::FillRoundedRect(Vec2 min, Vec2 max, float radius, const Shader& shader) {
    FillPolygon(RoundedRectPoints(min, max, radius), shader);
}

void Painter::FillRoundedRect(Vec2 min, Vec2 max, float radius, Color c) {
    FillRoundedRect(min, max, radius, Solid(c));
}

void Painter::Line(Vec2 a, Vec2 b, float width, Color c) {
    // One coverage pass for the whole stroke, so the caps don't darken where they overlap the body.
    FillDistance(
        {std::min(a.x, b.x) - width, std::min(a.y, b.y) - width},
        {std::max(a.x, b.x) + width, std::max(a.y, b.y) + width},
        [&](Vec2 p) {
            Vec2 ab = b - a;
            float len2 = ab.SqrLength();
            // The nearest point on the segment, as a fraction of its length. Clamping it gives the
            // round caps, and a line of zero length becomes a dot.
            float t = len2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            float d = Vec2::Distance(p, a + ab * t);
            return std::clamp(width / 2 - d + 0.5f, 0.0f, 1.0f);
        },
        Solid(c));
}

// The first point is not repeated at the end, since RasterPolygon closes the outline.
std::vector<Vec2> Painter::CirclePoints(Vec2 centre, float radius, int segments) {
    std::vector<Vec2> out;
    for (int i = 0; i < segments; ++i) {
        float a = 2 * std::numbers::pi_v<float> * i / segments;
        out.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
    }
    return out;
}

std::vector<Vec2> Painter::StarPoints(Vec2 centre, float outerRadius, float innerRadius, int tips,
                                      float rotationDegrees) {
    std::vector<Vec2> out;
    // Even points are tips and odd ones the notches between: 5 tips make 10 points, 36 degrees
    // apart.
    for (int i = 0; i < tips * 2; ++i) {
        float r = i % 2 == 0 ? outerRadius : innerRadius;
        // Tip 0 points up (y down in pixels).
        float a = (rotationDegrees - 90) * kDegToRad + std::numbers::pi_v<float> * i / tips;
        out.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r});
    }
    return out;
}

std::vector<Vec2> Painter::RoundedRectPoints(Vec2 min, Vec2 max, float radius) {
    // At most half the shorter side, so corners never overlap: a 10 by 4 box asked for radius 5
    // gets 2.
    radius = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) / 2);
    Vec2 centres[] = {{max.x - radius, max.y - radius},
                      {min.x + radius, max.y - radius},
                      {min.x + radius, min.y + radius},
                      {max.x - radius, min.y + radius}};
    constexpr int kSteps = 6;
    std::vector<Vec2> out;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kSteps; ++i) {
            // The centres are ordered so that corner n sweeps from n times 90 degrees through a
            // quarter turn. Each gives 7 points, 28 in all, and the straight sides arise between
            // the corners.
            float a = (corner * 90 + 90.0f * i / kSteps) * kDegToRad;
            out.push_back(
                {centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
        }
    return out;
}

// A gradient whose ends share one point and one colour, so plain colours and gradients use the
// same fill code.
Painter::Shader Painter::Solid(Color c) {
    return Shader({0, 0}, c, {0, 0}, c);
}

Painter::Shader Painter::LinearGradient(Vec2 a, Color from, Vec2 b, Color to) {
    return Shader(a, from, b, to);
}

} // namespace tf::engine
