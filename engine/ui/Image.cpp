/*
 * Draws a picture or a plain colour as a quad of view-space corners. Draw takes the element's
 * corners, shrinks them to the picture's shape if asked, then works out the filled share: a plain
 * colour fills that smaller quad, while a picture is drawn whole under a clip. The helpers rely on
 * the corner order of RectTransform::WorldCorners and build on the quad's own edges, so they
 * follow a rotated element.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace tf::engine {

namespace {

Vec2 Towards(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * t;
}

// Corners bottom left, bottom right, top right, top left.
Quad FilledPart(Quad q, FillMethod method, int origin, float amount) {
    // With amount 0.25 on a quad 200 wide, origin 0 keeps 0 to 50 and any other origin keeps 150
    // to 200.
    if (method == FillMethod::Horizontal) {
        if (origin == 0) return {q[0], Towards(q[0], q[1], amount), Towards(q[3], q[2], amount), q[3]};
        return {Towards(q[1], q[0], amount), q[1], q[2], Towards(q[2], q[3], amount)};
    }
    if (origin == 0) return {q[0], q[1], Towards(q[1], q[2], amount), Towards(q[0], q[3], amount)};
    return {Towards(q[3], q[0], amount), Towards(q[2], q[1], amount), q[2], q[3]};
}

Quad Fitted(Quad q, const Picture& picture) {
    Vec2 right = q[1] - q[0], up = q[3] - q[0];
    float w = right.Length(), h = up.Length();
    // Keeps zero sizes out of the divisions below.
    if (w <= 0 || h <= 0 || picture.Width() <= 0 || picture.Height() <= 0) return q;
    float aspect = static_cast<float>(picture.Width()) / static_cast<float>(picture.Height());
    float sx = 1, sy = 1;
    // Shrinks only the side that is too long: a square picture in 200 by 100 gets sx = 1 * 100 /
    // 200 = 0.5 and shows 100 by 100.
    if (w / h > aspect)
        sx = aspect * h / w;
    else
        sy = w / aspect / h;
    Vec2 centre = (q[0] + q[2]) / 2;
    Vec2 halfRight = right * (sx / 2), halfUp = up * (sy / 2);
    return {centre - halfRight - halfUp, centre + halfRight - halfUp, centre + halfRight + halfUp,
            centre - halfRight + halfUp};
}

} // namespace

void Image::Draw(UIDrawContext& context) {
    Color c = DrawColor(context.alpha);
    float amount = type == ImageType::Filled ? Clamp01(fillAmount) : 1;
    if (c.a <= 0 || amount <= 0) return;
    Quad whole = GetRectTransform().WorldCorners();
    if (sprite && preserveAspect) whole = Fitted(whole, *sprite);
    Quad shown = amount < 1 ? FilledPart(whole, fillMethod, fillOrigin, amount) : whole;
    if (!sprite) {
        context.graphics.FillPolygon(shown, c);
        return;
    }
    if (amount >= 1) {
        context.graphics.DrawPicture(*sprite, whole, c);
        return;
    }
    // The picture stays where it is; only the filled share of it shows.
    context.ClipTo(Rect::Around(shown));
    context.graphics.DrawPicture(*sprite, whole, c);
    context.RestoreClip();
}

} // namespace tf::engine
