#include "engine/core/World.h"

#include "engine/core/Context.h"
#include "engine/core/Guard.h"

#include <algorithm>

namespace tf::engine {

World::World() = default;

World::~World() {
    // Tear down without running game hooks against a half-dead world.
    roots.clear();
    objects.clear();
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* go = owned.get();
    go->sceneId = activeScene;
    go->slot = objects.size();
    objects.push_back(std::move(owned));
    roots.push_back(go);
    if (parent) go->GetTransform().SetParent(parent, false);
    return go;
}

void World::Attach(GameObject& go, Component& c) {
    c.gameObject = &go;
    if (batchDepth > 0) {
        batchQueue.emplace_back(&c);
        return;
    }
    if (go.activeInHierarchy) Activate(c);
}

void World::FlushBatch() {
    // Activation can open new batches (Awake creating objects), so drain by index.
    for (size_t i = 0; i < batchQueue.size(); ++i) {
        Component* c = batchQueue[i].Get();
        if (c && !c->destroying && c->gameObject->activeInHierarchy) Activate(*c);
    }
    batchQueue.clear();
}

void World::Activate(Component& c) {
    if (c.gameObject->destroying) return;
    if (!c.awoken) {
        c.awoken = true;
        Guarded("Awake", &c, [&] { c.Awake(); });
    }
    if (c.live || !c.enabled || c.destroying || c.gameObject->destroying || !c.gameObject->activeInHierarchy)
        return;
    c.live = true;
    Register(c);
    Guarded("OnEnable", &c, [&] { c.OnEnable(); });
    if (!c.started && !c.startQueued && c.live) {
        c.startQueued = true;
        startQueue.emplace_back(&c);
    }
}

void World::Deactivate(Component& c) {
    if (!c.live) return;
    c.live = false;
    Unregister(c);
    if (deactivationListener) deactivationListener->ComponentDeactivated(c);
    Guarded("OnDisable", &c, [&] { c.OnDisable(); });
}

void World::Register(Component& c) {
    for (int l = 0; l < 3; ++l) {
        if (!(c.callbacks & (1 << l))) continue;
        c.listSlot[l] = static_cast<int32_t>(lists[l].size());
        lists[l].push_back(&c);
    }
}

void World::Unregister(Component& c) {
    for (int l = 0; l < 3; ++l) {
        if (c.listSlot[l] < 0) continue;
        lists[l][static_cast<size_t>(c.listSlot[l])] = nullptr;
        c.listSlot[l] = -1;
        holes[l]++;
    }
}

void World::Compact(List l) {
    if (holes[l] == 0) return;
    auto& list = lists[l];
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        list[r]->listSlot[l] = static_cast<int32_t>(w);
        list[w++] = list[r];
    }
    list.resize(w);
    holes[l] = 0;
}

void World::RefreshActivation(GameObject& go) {
    if (go.destroying) return;
    Transform* parent = go.transform.Parent();
    bool now = go.activeSelf && (!parent || parent->GetGameObject().activeInHierarchy);
    if (now == go.activeInHierarchy) return;
    go.activeInHierarchy = now;
    // Hooks may add or remove components and children, so walk copies by handle.
    std::vector<Ref<Component>> comps;
    for (auto& c : go.components)
        comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.Get()) now ? Activate(*c) : Deactivate(*c);
    std::vector<Ref<GameObject>> kids;
    for (auto* t : go.transform.Children())
        kids.emplace_back(&t->GetGameObject());
    for (auto& k : kids)
        if (GameObject* child = k.Get()) RefreshActivation(*child);
}

void World::RunStarts() {
    std::vector<Ref<Component>> queue;
    queue.swap(startQueue);
    for (auto& r : queue) {
        Component* c = r.Get();
        if (!c) continue;
        c->startQueued = false;
        if (!c->live || c->started) continue;
        c->started = true;
        Guarded("Start", c, [c] { c->Start(); });
    }
}

void World::RunList(List l, void (Component::*hook)(), const char* name) {
    auto& list = lists[l];
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (c && c->started) Guarded(name, c, [c, hook] { (c->*hook)(); });
    }
    Compact(l);
}

void World::RunFixedUpdate() {
    RunList(kFixed, &Component::FixedUpdate, "FixedUpdate");
}
void World::RunUpdate() {
    RunList(kUpdate, &Component::Update, "Update");
}
void World::RunLateUpdate() {
    RunList(kLate, &Component::LateUpdate, "LateUpdate");
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroying) return;
    object->destroying = true;
    destroyQueue.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroying) return;
    component->destroying = true;
    destroyQueue.emplace_back(component);
}

void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    object->destroying = true;
    DestroyNow(*object);
    FlushDestroyed();
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more, which joins this same flush.
    for (size_t i = 0; i < destroyQueue.size(); ++i) {
        Object* o = destroyQueue[i].Get();
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o))
            DestroyNow(*go);
        else
            DestroyComponentNow(*static_cast<Component*>(o));
    }
    destroyQueue.clear();
    CompactObjects();
}

void World::CompactObjects() {
    if (!compactObjects) return;
    // Only what stands after the first gap moves: the objects that come and go are mostly the newest.
    auto gap = std::find(objects.begin(), objects.end(), nullptr);
    auto from = static_cast<size_t>(gap - objects.begin());
    objects.erase(std::remove(gap, objects.end(), nullptr), objects.end());
    for (size_t i = from; i < objects.size(); ++i)
        objects[i]->slot = i;
    compactObjects = false;
}

void World::Collect(GameObject& go, std::vector<GameObject*>& out) {
    for (auto* child : go.transform.Children())
        Collect(child->GetGameObject(), out);
    out.push_back(&go);
}

void World::DestroyNow(GameObject& root) {
    std::vector<GameObject*> doomed;
    Collect(root, doomed); // children before parents
    for (auto* go : doomed) {
        go->destroying = true;
        for (auto& c : go->components)
            Deactivate(*c);
    }
    for (auto* go : doomed)
        for (auto& c : go->components)
            if (c->awoken) {
                c->awoken = false;
                Guarded("OnDestroy", c.get(), [&] { c->OnDestroy(); });
            }
    std::erase(roots, &root);
    for (auto* go : doomed)
        objects[go->slot].reset();
    compactObjects = true;
}

void World::DestroyComponentNow(Component& c) {
    GameObject& go = *c.gameObject;
    Deactivate(c);
    if (c.awoken) {
        c.awoken = false;
        Guarded("OnDestroy", &c, [&] { c.OnDestroy(); });
    }
    std::erase_if(go.components, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::DestroySceneObjects() {
    unloadingScene = true;
    for (auto* root : std::vector<GameObject*>(roots))
        if (root->sceneId != kPersistentScene) {
            root->destroying = true;
            DestroyNow(*root);
        }
    unloadingScene = false;
    CompactObjects();
}

GameObject* World::Find(const std::string& name) const {
    for (auto& o : objects)
        if (o && !o->destroying && o->activeInHierarchy && o->name == name) return o.get();
    return nullptr;
}

void Destroy(GameObject* object) {
    Context::Current().world.Destroy(object);
}
void Destroy(Component* component) {
    Context::Current().world.Destroy(component);
}

// ---- GameObject ----

GameObject::GameObject(World& w, std::string n) : world(&w), name(std::move(n)), transform(*this) {}

GameObject::~GameObject() {
    components.clear();
    transform.Unlink();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Context::Current().world.CreateObject(std::move(name), parent);
}

void GameObject::Attach(std::unique_ptr<Component> component, uint32_t concreteType, uint8_t callbacks) {
    Component& c = *component;
    c.concreteType = concreteType;
    c.callbacks = callbacks;
    components.push_back(std::move(component));
    world->Attach(*this, c);
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    world->RefreshActivation(*this);
}

void GameObject::DontDestroyOnLoad() {
    transform.SetParent(nullptr, true);
    sceneId = World::kPersistentScene;
}

bool GameObject::IsPersistent() const {
    const Transform* t = &transform;
    while (t->Parent())
        t = t->Parent();
    return t->GetGameObject().sceneId == World::kPersistentScene;
}

int GameObject::RootIndex() const {
    auto it = std::find(world->roots.begin(), world->roots.end(), this);
    return it == world->roots.end() ? -1 : static_cast<int>(it - world->roots.begin());
}

void GameObject::SetRootIndex(int index) {
    auto& roots = world->roots;
    std::erase(roots, this);
    size_t at =
        index < 0 || static_cast<size_t>(index) > roots.size() ? roots.size() : static_cast<size_t>(index);
    roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void GameObject::OnParentChanged() {
    auto& roots = world->roots;
    bool isRoot = transform.Parent() == nullptr;
    bool listed = std::find(roots.begin(), roots.end(), this) != roots.end();
    if (isRoot && !listed && !destroying) roots.push_back(this);
    if (!isRoot && listed) std::erase(roots, this);
    if (!isRoot) sceneId = transform.Root()->GetGameObject().sceneId;
    world->RefreshActivation(*this);
}

// ---- Component ----

Component::~Component() = default;

uint32_t NextComponentType() {
    static uint32_t next = 0;
    return next++;
}

Transform& Component::GetTransform() const {
    return GetGameObject().GetTransform();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!gameObject || !gameObject->ActiveInHierarchy()) return;
    World& w = gameObject->GetWorld();
    value ? w.Activate(*this) : w.Deactivate(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && gameObject && gameObject->ActiveInHierarchy();
}

} // namespace tf::engine
