#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Handle.h"

#include <cstdint>

namespace tf::engine {

class GameObject;
class Transform;
class World;
class Routine;
struct RoutineHandle;

// Which frame callbacks a component type overrides, found at compile time so the frame loop only
// calls the components that need it.
enum CallbackMask : uint8_t {
    kCallsUpdate = 1 << 0,
    kCallsFixedUpdate = 1 << 1,
    kCallsLateUpdate = 1 << 2,
};

// Behaviour attached to a GameObject. Hooks: Awake when first live, OnEnable/OnDisable with
// activation, Start before the first Update, FixedUpdate per physics step, Update, LateUpdate,
// OnDestroy.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const {
        TF_ASSERT(gameObject, "component used before it is attached to an object");
        return *gameObject;
    }
    bool IsAttached() const { return gameObject != nullptr; }
    Transform& GetTransform() const;

    // The number of its concrete type (see ComponentTypeOf).
    uint32_t ConcreteType() const { return concreteType; }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a waiting routine owned by this component; it runs until its first wait at once.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Frame hooks, called by the World only. Public so the frame loop can tell at compile time which
    // ones a type overrides.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject = nullptr;
    uint32_t concreteType = 0;
    uint8_t callbacks = 0;
    bool enabled = true;
    bool awoken = false;
    bool live = false; // OnEnable ran and OnDisable has not
    bool started = false;
    bool startQueued = false;
    bool destroying = false;
    int32_t listSlot[3] = {-1, -1, -1}; // index in the World's update, fixed and late lists
};

// A dense number for each concrete component type, given out as it is first added to an object:
// what searches by type remember their answers under.
uint32_t NextComponentType();
template <class T>
uint32_t ComponentTypeOf() {
    static const uint32_t type = NextComponentType();
    return type;
}

template <class T>
constexpr uint8_t CallbacksOf() {
    uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kCallsUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        mask |= kCallsFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kCallsLateUpdate;
    return mask;
}

} // namespace tf::engine
