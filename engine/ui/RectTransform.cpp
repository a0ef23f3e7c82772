/*
 * Works out an element's rectangle from its parent's and keeps its local and anchored positions in
 * step. Size is computed afresh by walking up the parent elements, while the position is held in
 * anchoredPosition, reference and written, which Sync brings up to date. The setters call Sync
 * first, so a move made directly on the transform is read before they change anything.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISystem.h"

namespace tf::engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

Rect AroundPivot(Vec2 size, Vec2 pivot) {
    Vec2 min = -Mul(size, pivot);
    return {min.x, min.y, size.x, size.y};
}

} // namespace

RectTransform* RectTransform::Of(const GameObject& object) {
    return object.GetComponent<RectTransform>();
}

// Looks at the direct parent only: with a plain object in between, the element has no parent
// rectangle.
RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? Of(parent->GetGameObject()) : nullptr;
}

std::optional<Rect> RectTransform::ParentArea() const {
    RectTransform* parent = ParentRect();
    return parent ? std::optional(parent->GetRect()) : std::nullopt;
}

Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
    return Mul(parentSize, anchorMax - anchorMin) + sizeDelta;
}

Vec2 RectTransform::Size() const {
    RectTransform* parent = ParentRect();
    return SizeIn(parent ? parent->Size() : Vec2{});
}

void RectTransform::SetSize(Vec2 size) {
    Sync();
    // Size() - sizeDelta is the anchored share: 400 for anchors 0.25 to 0.75 in a parent 800 wide,
    // so a size of 500 stores 100.
    sizeDelta = size - (Size() - sizeDelta);
}

Rect RectTransform::GetRect() const {
    return AroundPivot(Size(), pivot);
}

Vec2 RectTransform::AnchorReference(const std::optional<Rect>& parentRect) const {
    if (!parentRect) return {};
    const Rect& area = *parentRect;
    Vec2 low = area.Min() + Mul(area.Size(), anchorMin);
    Vec2 high = area.Min() + Mul(area.Size(), anchorMax);
    return low + Mul(high - low, pivot);
}

void RectTransform::Sync() {
    Sync(ParentArea());
}

Rect RectTransform::Sync(const std::optional<Rect>& parentRect) {
    Transform& t = GetTransform();
    Vec3 local = t.LocalPosition();
    Vec2 now = AnchorReference(parentRect);
    // Moved by someone else since the last sync: the transform says where it is, against the anchors
    // as they stood then; never synced or under another parent, against the anchors as they stand.
    if (!synced || t.Parent() != syncedParent) reference = now;
    // Must run before reference takes its new value. Say the anchor point goes from 400 to 500 and
    // written was 390: an untouched element keeps -10 and goes to 490, while one moved to 380
    // reads -20 and goes to 480.
    if (!synced || local.XY() != written) anchoredPosition = local.XY() - reference;
    synced = true;
    syncedParent = t.Parent();
    reference = now;
    written = reference + anchoredPosition;
    if (written != local.XY()) t.SetLocalPosition({written.x, written.y, local.z});
    return AroundPivot(SizeIn(parentRect ? parentRect->Size() : Vec2{}), pivot);
}

Vec2 RectTransform::AnchoredPosition() {
    Sync();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Sync();
    anchoredPosition = position;
    // Kept equal to the local position, or the next Sync would take this for an outside move.
    written = reference + position;
    Transform& t = GetTransform();
    t.SetLocalPosition({written.x, written.y, t.LocalPosition().z});
}

Quad RectTransform::WorldCorners() const {
    UISystem::RefreshForReading();
    Rect r = GetRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.x, r.y}).XY(), t.TransformPoint({r.x + r.width, r.y}).XY(),
            t.TransformPoint({r.x + r.width, r.y + r.height}).XY(),
            t.TransformPoint({r.x, r.y + r.height}).XY()};
}

Rect RectTransform::WorldRect() const {
    return Rect::Around(WorldCorners());
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    Sync();
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Margins of 10 left and 30 right in a parent 800 wide give a width of 760 centred at -10, so
    // the edges lie at -390 and 370 from the parent's centre.
    sizeDelta = {-(left + right), -(bottom + top)};
    SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position) {
    Sync();
    // Pivot and anchor coincide, so anchor {1, 1} puts the element's top right corner at the
    // parent's, plus position.
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

} // namespace tf::engine
