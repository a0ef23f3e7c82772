#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace tf::engine {

class World;

// A node of the scene: a name, an active flag, a transform and the components it owns.
class GameObject : public Object {
public:
    // Creates an object in the current engine's active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string t) { tag = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag == t; }

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    World& GetWorld() const { return *world; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    // Marked for destruction at the end of the frame.
    bool IsDestroying() const { return destroying; }
    // Keeps the object (and its children) alive across scene loads.
    void DontDestroyOnLoad();
    bool IsPersistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Calls visit with each of them in turn, without making the list: for code run on every element
    // every frame.
    template <class T, class Visit>
    void ForEachComponent(const Visit& visit) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Root order within the scene, for objects without a parent.
    int RootIndex() const;
    void SetRootIndex(int index);
    void OnParentChanged();

private:
    friend class World;
    GameObject(World& world, std::string name);
    void Attach(std::unique_ptr<Component> component, uint32_t concreteType, uint8_t callbacks);

    World* world;
    std::string name;
    std::string tag = "Untagged";
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroying = false;
    int sceneId = 0;
    size_t slot = 0;
    std::vector<std::unique_ptr<Component>> components;
    Transform transform;
};

// The component as a T, or nullptr. A failed dynamic_cast compares type names one by one, and
// searches by type mostly fail, so the answer is remembered by the number of each concrete type met.
template <class T>
T* ComponentAs(Component* c) {
    enum Answer : uint8_t { kUnknown, kIsNot, kIs };
    static std::vector<Answer> known; // main thread only, like everything that touches components
    uint32_t type = c->ConcreteType();
    if (type < known.size() && known[type] != kUnknown) {
        if (known[type] == kIsNot) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    T* cast = dynamic_cast<T*>(c);
    if (type >= known.size()) known.resize(type + 1, kUnknown);
    known[type] = cast ? kIs : kIsNot;
    return cast;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned), ComponentTypeOf<T>(), CallbacksOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components)
        if (!c->destroying)
            if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T, class Visit>
void GameObject::ForEachComponent(const Visit& visit) const {
    for (auto& c : components)
        if (!c->destroying)
            if (auto* t = ComponentAs<T>(c.get())) visit(*t);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&](T& t) { out.push_back(&t); });
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : transform.Children())
        if (auto* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy) return out;
    for (auto* t : GetComponents<T>())
        out.push_back(t);
    for (auto* child : transform.Children())
        for (auto* t : child->GetGameObject().GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return GetGameObject().GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return GetGameObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return GetGameObject().GetComponentInParent<T>();
}

} // namespace tf::engine
