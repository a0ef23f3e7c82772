#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <vector>

namespace tf::engine {

// Told when a component stops running, so what runs on its behalf (its routines) stops with it.
class DeactivationListener {
public:
    virtual void ComponentDeactivated(const Component& component) = 0;

protected:
    ~DeactivationListener() = default;
};

// Owns every GameObject and runs the component lifecycle.
class World {
public:
    static constexpr int kPersistentScene = -1;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject* CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Deferred to the end of the frame; the object keeps working until then.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    GameObject* Find(const std::string& name) const;
    size_t ObjectCount() const { return objects.size(); }
    const std::vector<GameObject*>& Roots() const { return roots; }

    // Components added inside a batch wake up together when the outermost batch closes, so a
    // template or scene can be built whole before any Awake looks around.
    class Batch {
    public:
        explicit Batch(World& w) : world(w) { world.batchDepth++; }
        ~Batch() {
            if (--world.batchDepth == 0) world.FlushBatch();
        }

    private:
        World& world;
    };

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    // Scene change: every object not marked persistent goes now.
    void DestroySceneObjects();
    // True while a scene change (or the engine's end) takes the scene's objects down.
    bool IsUnloadingScene() const { return unloadingScene; }
    void SetActiveScene(int sceneId) { activeScene = sceneId; }
    int ActiveScene() const { return activeScene; }
    void SetDeactivationListener(DeactivationListener* l) { deactivationListener = l; }

private:
    friend class GameObject;
    friend class Component;

    enum List { kUpdate, kFixed, kLate };

    void Attach(GameObject& go, Component& c);
    void RefreshActivation(GameObject& go);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void Register(Component& c);
    void Unregister(Component& c);
    void RunList(List list, void (Component::*hook)(), const char* name);
    void Compact(List list);
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void FlushBatch();
    void Collect(GameObject& go, std::vector<GameObject*>& out);
    void CompactObjects();
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
    std::vector<Component*> lists[3];
    int holes[3] = {0, 0, 0};
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<Ref<Component>> batchQueue;
    int batchDepth = 0;
    bool compactObjects = false;
    bool unloadingScene = false;
    int activeScene = 0;
    DeactivationListener* deactivationListener = nullptr;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (auto& o : objects) {
        if (!o || o->destroying || (!includeInactive && !o->activeInHierarchy)) continue;
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : objects) {
        if (!o || o->destroying || (!includeInactive && !o->activeInHierarchy)) continue;
        for (auto* t : o->GetComponents<T>())
            out.push_back(t);
    }
    return out;
}

// Shorthands on the current engine's world.
void Destroy(GameObject* object);
void Destroy(Component* component);

} // namespace tf::engine
