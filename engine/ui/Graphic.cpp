/*
 * Supplies the shared base of drawn elements: Awake makes sure of the RectTransform that the hit
 * test later reads without a null check, and the clip helpers set the backend's clip around the
 * drawing of one element.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tf::engine {

// The member clip stays as it is, so RestoreClip can go back to it.
void UIDrawContext::ClipTo(const engine::Rect& area) {
    engine::Rect r = clip ? engine::Rect::Intersect(*clip, area) : area;
    graphics.SetClip(r.Min(), r.Max());
}

void UIDrawContext::RestoreClip() {
    if (clip)
        graphics.SetClip(clip->Min(), clip->Max());
    else
        graphics.ResetClip();
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::GetRectTransform() const {
    return *GetComponent<RectTransform>();
}

bool Graphic::Contains(Vec2 p) const {
    Quad q = GetRectTransform().WorldCorners();
    // Twice the signed area, from the diagonals: 4 by 2 gives 4 * 2 - 2 * -4 = 16. A quad shrunk
    // to a point would give only zero crosses below and so hold every point.
    float area = (q[2].x - q[0].x) * (q[3].y - q[1].y) - (q[2].y - q[0].y) * (q[3].x - q[1].x);
    if (area == 0) return false;
    // Inside a convex quad: on the same side of every edge, whichever way round it winds.
    bool anyLeft = false, anyRight = false;
    for (size_t i = 0; i < 4; ++i) {
        Vec2 a = q[i], b = q[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        anyLeft |= cross > 0;
        anyRight |= cross < 0;
    }
    return !(anyLeft && anyRight);
}

Color Graphic::DrawColor(float alpha) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

} // namespace tf::engine
