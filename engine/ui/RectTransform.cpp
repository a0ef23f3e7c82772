#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace tf::engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

RectTransform* RectTransform::Of(const GameObject& object) {
    return object.GetComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? Of(parent->GetGameObject()) : nullptr;
}

Vec2 RectTransform::Size() const {
    RectTransform* parent = ParentRect();
    Vec2 parentSize = parent ? parent->Size() : Vec2{};
    return Mul(parentSize, anchorMax - anchorMin) + sizeDelta;
}

void RectTransform::SetSize(Vec2 size) {
    Sync();
    sizeDelta = size - (Size() - sizeDelta);
}

Rect RectTransform::GetRect() const {
    Vec2 size = Size();
    Vec2 min = -Mul(size, pivot);
    return {min.x, min.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRect();
    if (!parent) return {};
    Rect area = parent->GetRect();
    Vec2 low = area.Min() + Mul(area.Size(), anchorMin);
    Vec2 high = area.Min() + Mul(area.Size(), anchorMax);
    return low + Mul(high - low, pivot);
}

void RectTransform::Sync() {
    Transform& t = GetTransform();
    Vec3 local = t.LocalPosition();
    Vec2 reference = AnchorReference();
    // Moved by someone else since the last sync, or never synced: the transform says where it is.
    if (!synced || local.XY() != written) anchoredPosition = local.XY() - reference;
    synced = true;
    written = reference + anchoredPosition;
    if (written != local.XY()) t.SetLocalPosition({written.x, written.y, local.z});
}

Vec2 RectTransform::AnchoredPosition() {
    Sync();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Sync();
    anchoredPosition = position;
    written = AnchorReference() + position;
    Transform& t = GetTransform();
    t.SetLocalPosition({written.x, written.y, t.LocalPosition().z});
}

Quad RectTransform::WorldCorners() const {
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
    sizeDelta = {-(left + right), -(bottom + top)};
    SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position) {
    Sync();
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

} // namespace tf::engine
