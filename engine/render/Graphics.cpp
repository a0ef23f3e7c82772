/*
 * Turns circles, rectangles and lines into convex outlines, which FillPolygon cuts into triangles
 * for the backend's FillTriangles.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tf::engine {

void Graphics::FillPolygon(std::span<const Vec2> outline, Color c) {
    if (outline.size() < 3) return;
    std::vector<Vertex> triangles;
    triangles.reserve((outline.size() - 2) * 3);
    // A fan around the first point: 5 points give 3 triangles, 9 vertices. It matches the outline
    // only if that is convex.
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
        triangles.push_back({outline[0], c});
        triangles.push_back({outline[i], c});
        triangles.push_back({outline[i + 1], c});
    }
    FillTriangles(triangles);
}

void Graphics::FillCircle(Vec2 centre, float radius, Color c) {
    if (radius <= 0) return;
    // Enough segments that the edge never shows corners at its size.
    int segments = std::clamp(static_cast<int>(radius * 0.8f), 12, 64);
    // A radius of 30 gives 24 segments, while one of 10 is raised to the minimum of 12.
    std::vector<Vec2> outline;
    outline.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float a = 2 * std::numbers::pi_v<float> * i / segments;
        outline.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    FillPolygon(outline, c);
}

void Graphics::FillRect(Vec2 min, Vec2 max, Color c) {
    Vec2 outline[] = {min, {max.x, min.y}, max, {min.x, max.y}};
    FillPolygon(outline, c);
}

void Graphics::DrawLine(Vec2 a, Vec2 b, float width, Color c) {
    Vec2 dir = (b - a).Normalized();
    // Without a direction there is no side to widen towards, so nothing is drawn.
    if (dir == Vec2{}) return;
    Vec2 side = Vec2{-dir.y, dir.x} * (width / 2);
    Vec2 outline[] = {a - side, b - side, b + side, a + side};
    FillPolygon(outline, c);
}

} // namespace tf::engine
