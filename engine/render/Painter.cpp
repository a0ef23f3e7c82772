#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace tf::engine {

namespace {

// Vertical samples per pixel row; horizontal coverage is computed exactly.
constexpr int kSubRows = 4;

struct Crossing {
    float x;
    int winding;
};

} // namespace

void Painter::Blend(int x, int y, Color c, float coverage) {
    float sa = c.a * std::clamp(coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    Color d = target.At(x, y).ToColor();
    float outA = sa + d.a * (1 - sa);
    if (outA <= 0) return;
    auto mix = [&](float s, float dst) { return (s * sa + dst * d.a * (1 - sa)) / outA; };
    target.Set(x, y, Rgba8::From({mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA}));
}

void Painter::Clear(Color c) {
    std::fill(target.Pixels().begin(), target.Pixels().end(), Rgba8::From(c));
}

void Painter::FillPolygon(std::span<const Vec2> points, Color c) {
    FillPolygon(points, Solid(c));
}

void Painter::FillPolygon(std::span<const Vec2> points, const Shader& shader) {
    RasterPolygon(points, [&](int x, int y, float coverage) {
        Blend(x, y, shader({x + 0.5f, y + 0.5f}), coverage);
    });
}

void Painter::ErasePolygon(std::span<const Vec2> points) {
    RasterPolygon(points, [&](int x, int y, float coverage) {
        Rgba8 p = target.At(x, y);
        p.a = static_cast<uint8_t>(p.a * (1 - std::clamp(coverage, 0.0f, 1.0f)) + 0.5f);
        target.Set(x, y, p);
    });
}

template <class Apply>
void Painter::RasterPolygon(std::span<const Vec2> points, const Apply& apply) {
    if (points.size() < 3) return;
    float minY = points[0].y, maxY = points[0].y;
    for (auto p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int width = target.Width();
    int rowFrom = std::max(0, static_cast<int>(std::floor(minY)));
    int rowTo = std::min(target.Height() - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<float> coverage(static_cast<size_t>(width) + 1);
    std::vector<Crossing> crossings;

    for (int row = rowFrom; row <= rowTo; ++row) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        int spanFrom = width, spanTo = -1;
        for (int sub = 0; sub < kSubRows; ++sub) {
            float y = row + (sub + 0.5f) / kSubRows;
            crossings.clear();
            for (size_t i = 0; i < points.size(); ++i) {
                Vec2 a = points[i], b = points[(i + 1) % points.size()];
                if ((a.y <= y) == (b.y <= y)) continue;
                float t = (y - a.y) / (b.y - a.y);
                crossings.push_back({a.x + (b.x - a.x) * t, b.y > a.y ? 1 : -1});
            }
            std::sort(crossings.begin(), crossings.end(), [](auto& l, auto& r) { return l.x < r.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].winding;
                if (winding == 0) continue;
                float x0 = std::clamp(crossings[i].x, 0.0f, static_cast<float>(width));
                float x1 = std::clamp(crossings[i + 1].x, 0.0f, static_cast<float>(width));
                for (int px = static_cast<int>(x0); px < width && px < x1; ++px) {
                    float overlap = std::min(x1, px + 1.0f) - std::max(x0, static_cast<float>(px));
                    coverage[static_cast<size_t>(px)] += overlap / kSubRows;
                }
                spanFrom = std::min(spanFrom, static_cast<int>(x0));
                spanTo = std::max(spanTo, static_cast<int>(x1));
            }
        }
        for (int px = spanFrom; px <= std::min(spanTo, width - 1); ++px)
            if (float cov = coverage[static_cast<size_t>(px)]; cov > 0) apply(px, row, cov);
    }
}

template <class Coverage>
void Painter::FillDistance(Vec2 min, Vec2 max, const Coverage& coverage, const Shader& shader) {
    int x0 = std::max(0, static_cast<int>(std::floor(min.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(min.y)));
    int x1 = std::min(target.Width() - 1, static_cast<int>(std::ceil(max.x)));
    int y1 = std::min(target.Height() - 1, static_cast<int>(std::ceil(max.y)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            if (float cov = coverage(p); cov > 0) Blend(x, y, shader(p), cov);
        }
}

void Painter::FillCircle(Vec2 centre, float radius, Color c) {
    FillCircle(centre, radius, Solid(c));
}

void Painter::FillCircle(Vec2 centre, float radius, const Shader& shader) {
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
            return std::min(outer, inner);
        },
        Solid(c));
}

void Painter::FillRect(Vec2 min, Vec2 max, Color c) {
    Vec2 corners[] = {min, {max.x, min.y}, max, {min.x, max.y}};
    FillPolygon(corners, c);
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
            float t = len2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            float d = Vec2::Distance(p, a + ab * t);
            return std::clamp(width / 2 - d + 0.5f, 0.0f, 1.0f);
        },
        Solid(c));
}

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
    for (int i = 0; i < tips * 2; ++i) {
        float r = i % 2 == 0 ? outerRadius : innerRadius;
        // Tip 0 points up (y down in pixels).
        float a = (rotationDegrees - 90) * kDegToRad + std::numbers::pi_v<float> * i / tips;
        out.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r});
    }
    return out;
}

std::vector<Vec2> Painter::RoundedRectPoints(Vec2 min, Vec2 max, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) / 2);
    Vec2 centres[] = {{max.x - radius, max.y - radius},
                      {min.x + radius, max.y - radius},
                      {min.x + radius, min.y + radius},
                      {max.x - radius, min.y + radius}};
    constexpr int kSteps = 6;
    std::vector<Vec2> out;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kSteps; ++i) {
            float a = (corner * 90 + 90.0f * i / kSteps) * kDegToRad;
            out.push_back(
                {centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
        }
    return out;
}

Painter::Shader Painter::Solid(Color c) {
    return [c](Vec2) { return c; };
}

Painter::Shader Painter::LinearGradient(Vec2 a, Color from, Vec2 b, Color to) {
    Vec2 ab = b - a;
    float len2 = ab.SqrLength();
    return [=](Vec2 p) {
        float t = len2 > 0 ? Clamp01(Vec2::Dot(p - a, ab) / len2) : 0.0f;
        return Color::Lerp(from, to, t);
    };
}

} // namespace tf::engine
