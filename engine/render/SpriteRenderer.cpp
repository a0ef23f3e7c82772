/*
 * Lays a picture's rectangle around its pivot, mirrors it if asked, and sends the four projected
 * corners to the graphics with a tint and an overlay.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/ScreenProjection.h"

namespace tf::engine {

void SpriteRenderer::Draw(Graphics& graphics, const ScreenProjection& view) {
    if (!sprite || color.a <= 0) return;
    Vec2 size = sprite->WorldSize();
    Vec2 pivot = sprite->Pivot();
    // The pivot is a fraction of the size: pivot.x 0.25 on a width of 4 gives left -1 and right 3,
    // which flipX turns into 1 and -3.
    float left = -pivot.x * size.x, right = left + size.x;
    float bottom = -pivot.y * size.y, top = bottom + size.y;
    // Mirroring happens about the position, so a flipped sprite stays where it stood.
    if (flipX) {
        left = -left;
        right = -right;
    }
    if (flipY) {
        bottom = -bottom;
        top = -top;
    }
    const Transform& t = GetTransform();
    Quad corners{view.ToScreen(t.TransformPoint({left, bottom})),
                 view.ToScreen(t.TransformPoint({right, bottom})),
                 view.ToScreen(t.TransformPoint({right, top})), view.ToScreen(t.TransformPoint({left, top}))};
    // The amount scales the overlay's own alpha: 0.8 at amount 0.5 gives 0.4.
    Color overlay = material ? material->overlay.WithAlpha(material->overlay.a * material->overlayAmount)
                             : Color::Clear();
    graphics.DrawPicture(*sprite, corners, color, overlay);
}

} // namespace tf::engine
