#pragma once

#include "engine/core/Math.h"

#include <algorithm>
#include <span>

namespace tf::engine {

// An axis-aligned rectangle: its lower-left corner and its size, y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static constexpr Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool operator==(const Rect&) const = default;

    // Points on the edge count as inside.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // Strictly: rectangles that only share an edge do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    // The smallest rectangle holding every point.
    static Rect Around(std::span<const Vec2> points) {
        if (points.empty()) return {};
        Vec2 min = points[0], max = points[0];
        for (Vec2 p : points) {
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
        return MinMax(min, max);
    }
    // Empty (zero size) when they do not meet.
    static constexpr Rect Intersect(const Rect& a, const Rect& b) {
        Vec2 min{a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
        Vec2 max{a.Max().x < b.Max().x ? a.Max().x : b.Max().x,
                 a.Max().y < b.Max().y ? a.Max().y : b.Max().y};
        if (max.x < min.x) max.x = min.x;
        if (max.y < min.y) max.y = min.y;
        return MinMax(min, max);
    }
};

} // namespace tf::engine
