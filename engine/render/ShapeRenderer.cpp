/*
 * Converts a circle, polygon or line to screen coordinates through the object's transform and the
 * view, then hands it to the graphics in the given colour.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/ScreenProjection.h"

#include <algorithm>

namespace tf::engine {

void ShapeRenderer::Draw(Graphics& graphics, const ScreenProjection& view) {
    if (color.a <= 0) return;
    const Transform& t = GetTransform();
    Vec3 scale = t.LossyScale();
    switch (shape) {
    case Shape::Circle:
        // The larger axis scale sets the radius, so the circle stays round under uneven or
        // mirrored scale: radius 0.5 at scale (2, -3) gives 1.5 world units.
        graphics.FillCircle(view.ToScreen(t.Position()),
                            radius * std::max(std::abs(scale.x), std::abs(scale.y)) * view.PixelsPerUnit(),
                            color);
        break;
    case Shape::Polygon: {
        std::vector<Vec2> outline;
        outline.reserve(points.size());
        for (Vec2 p : points)
            outline.push_back(view.ToScreen(t.TransformPoint(p)));
        graphics.FillPolygon(outline, color);
        break;
    }
    case Shape::Line:
        // Testing i + 1 keeps an empty list from wrapping the unsigned size.
        for (size_t i = 0; i + 1 < points.size(); ++i)
            graphics.DrawLine(view.ToScreen(t.TransformPoint(points[i])),
                              view.ToScreen(t.TransformPoint(points[i + 1])), width * view.PixelsPerUnit(),
                              color);
        break;
    }
}

} // namespace tf::engine
