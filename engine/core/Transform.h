#pragma once

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace tf::engine {

class GameObject;

// Position, rotation and scale relative to a parent; world values are cached until something above changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner; }

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalScale() const { return localScale; }
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat r);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    void SetLocalScale(Vec3 s);

    // Inline: read many times a frame, mostly from the cache.
    Vec3 Position() const {
        if (dirty) Refresh();
        return worldPosition;
    }
    Quat Rotation() const {
        if (dirty) Refresh();
        return worldRotation;
    }
    Vec3 LossyScale() const {
        if (dirty) Refresh();
        return worldScale;
    }
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetPosition(Vec3 p);
    void SetRotation(Quat r);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
    Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
    Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }

    Transform* Parent() const { return parent; }
    // keepWorld: the object stays where it is on screen; otherwise its local values are kept.
    void SetParent(Transform* newParent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return children; }
    size_t ChildCount() const { return children.size(); }
    Transform* GetChild(size_t i) const { return children[i]; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* Root();
    Transform* Find(const std::string& childName) const;
    bool IsChildOf(const Transform* other) const;
    // Cuts every link without hooks; only for an object being freed.
    void Unlink();

private:
    void MarkDirty();
    void Refresh() const;

    GameObject* owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();

    mutable bool dirty = true;
    mutable Vec3 worldPosition;
    mutable Quat worldRotation;
    mutable Vec3 worldScale = Vec3::One();
};

} // namespace tf::engine
