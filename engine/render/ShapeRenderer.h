#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace tf::engine {

// A filled circle, a filled convex polygon or a line through points, in the object's local units.
class ShapeRenderer : public Renderer {
public:
    enum class Shape { Circle, Polygon, Line };

    Shape shape = Shape::Circle;
    Color color = Color::White();
    float radius = 0.5f;
    std::vector<Vec2> points;
    float width = 0.1f; // of a line, in world units

    void Draw(Graphics& graphics, const ScreenProjection& view) override;
};

} // namespace tf::engine
