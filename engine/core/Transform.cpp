/*
 * Derives cached world values on demand from local position, rotation and scale and the parent
 * chain. Setters write local values and mark the subtree dirty; Refresh later recomputes from the
 * topmost dirty ancestor down. World setters convert into the parent's space and go through the
 * local ones. The cache relies on one rule: whatever hangs below a dirty transform is dirty too.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace tf::engine {

// Setting a value already there leaves the subtree's cached world values alone: widgets and sprites
// set theirs every frame, mostly to what they were.
void Transform::SetLocalPosition(Vec3 p) {
    if (p == localPosition) return;
    localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat r) {
    if (r == localRotation) return;
    localRotation = r;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    if (s == localScale) return;
    localScale = s;
    MarkDirty();
}

void Transform::MarkDirty() {
    if (dirty) return; // children are already dirty too
    dirty = true;
    for (auto* c : children)
        c->MarkDirty();
}

void Transform::Refresh() const {
    if (!dirty) return;
    if (parent) {
        // The parent goes first, since its world values feed all three results; the recursion ends
        // at a clean ancestor or the root.
        parent->Refresh();
        worldRotation = parent->worldRotation * localRotation;
        worldScale = Vec3::Scale(parent->worldScale, localScale);
        // A local x of 3 under an unrotated parent at x 10 with scale 2 lands at 10 + 2 * 3 = 16.
        worldPosition =
            parent->worldPosition + parent->worldRotation * Vec3::Scale(parent->worldScale, localPosition);
    } else {
        worldRotation = localRotation;
        worldScale = localScale;
        worldPosition = localPosition;
    }
    dirty = false;
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat r) {
    SetLocalRotation(parent ? parent->Rotation().Inverse() * r : r);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Refresh();
    return worldPosition + worldRotation * Vec3::Scale(worldScale, local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Refresh();
    Vec3 v = worldRotation.Inverse() * (world - worldPosition);
    // An axis scaled to nearly zero cannot be inverted, so its coordinate becomes 0 instead of an
    // infinity.
    auto safe = [](float s) { return std::abs(s) < 1e-8f ? 0.0f : 1.0f / s; };
    return {v.x * safe(worldScale.x), v.y * safe(worldScale.y), v.z * safe(worldScale.z)};
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    // Refusing itself and its own descendants keeps the tree free of cycles, on which the walks up
    // the parents would never end.
    if (newParent == parent || newParent == this || (newParent && newParent->IsChildOf(this))) return;
    // World values are read before relinking, as afterwards they would be computed through the new
    // parent.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    if (parent) std::erase(parent->children, this);
    parent = newParent;
    if (parent) parent->children.push_back(this);
    dirty = false; // force MarkDirty to reach the children
    MarkDirty();
    if (keepWorld) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        // A world scale of 3 under a parent scale of 2 becomes a local 1.5.
        auto div = [](float a, float b) { return std::abs(b) < 1e-8f ? a : a / b; };
        SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    owner->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
    if (!parent) return owner->RootIndex();
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return owner->SetRootIndex(index);
    auto& list = parent->children;
    // Removal comes first, so the index counts among the others: moving A to 1 in A, B, C gives B,
    // A, C.
    std::erase(list, this);
    size_t at =
        index < 0 || static_cast<size_t>(index) > list.size() ? list.size() : static_cast<size_t>(index);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent)
        t = t->parent;
    return t;
}

Transform* Transform::Find(const std::string& childName) const {
    for (auto* c : children)
        if (c->owner->Name() == childName) return c;
    return nullptr;
}

void Transform::Unlink() {
    if (parent) std::erase(parent->children, this);
    for (auto* c : children)
        c->parent = nullptr;
    children.clear();
    parent = nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == other) return true;
    return false;
}

} // namespace tf::engine
