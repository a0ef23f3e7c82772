/*
 * Runs the life of context widgets from request to reuse. A request returns the object's current
 * widget if the id matches, else takes an idle one from the pool or builds one from its template,
 * then registers it and sets it up. Each frame walks a copy of the registry, easing overlaps
 * before positioning, and afterwards drops entries whose widget has gone. Removal moves a widget
 * from the registry to the pool. Floating widgets have no object, so they are never registered and
 * get no updates from here.
 */
#include "framework/contextui/ContextUIController.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "framework/camera/CameraController.h"
#include "framework/contextui/ContextUIConfig.h"

#include <algorithm>

namespace tf {

using engine::GameObject;

void ContextUIController::AwakeSingleton() {
    for (auto* c : engine::Engine::Current().world.FindObjectsOfType<engine::Canvas>(true))
        if (c->GetGameObject().CompareTag("Canvas")) {
            canvas = c;
            break;
        }
    if (!canvas) {
        engine::Log::Error("Context widgets need a root canvas on an object tagged \"Canvas\"");
        // Both containers stay unset here, and Create then instantiates widgets without a parent.
        return;
    }
    engine::Transform& root = canvas->GetTransform();
    ParentFirstSiblings = MakeContainer(kFirstParentName, root);
    ParentFirstSiblings->GetTransform().SetAsFirstSibling();
    ParentLastSiblings = MakeContainer(kLastParentName, root);
    ParentLastSiblings->GetTransform().SetAsLastSibling();
}

GameObject* ContextUIController::MakeContainer(const char* name, engine::Transform& root) {
    // Made under the root so its canvas is a nested one from the start.
    GameObject* container = GameObject::Create(name, &root);
    container->AddComponent<engine::RectTransform>()->Stretch();
    container->AddComponent<engine::Canvas>();
    return container;
}

engine::Camera* ContextUIController::GameCamera() {
    CameraController* controller = CameraController::Instance();
    engine::Camera* camera = controller ? controller->GetCamera() : nullptr;
    return camera ? camera : engine::Camera::Main();
}

ContextUI* ContextUIController::Registered(GameObject* attached) const {
    if (!attached) return nullptr;
    // Entries whose widget has gone may linger until the end of Update, so they are passed over
    // here.
    for (const auto& r : contextUis)
        if (r.attached == attached && r.widget) return r.widget.Get();
    return nullptr;
}

ContextUI* ContextUIController::AddContext(GameObject* attached, GameObject* pivot,
                                           const std::string& contextId, bool firstSiblings) {
    // RemoveContext picks its entry by the same test as Registered, so each pass with a different
    // id takes out the widget just seen and the loop ends. An object therefore changes widget by
    // asking for another id.
    while (ContextUI* current = Registered(attached)) {
        if (current->data.id == contextId) {
            current->Refresh();
            return current;
        }
        RemoveContext(attached);
    }
    ContextUI* widget = TakeFromPool(contextId);
    if (!widget) widget = Create(contextId, firstSiblings);
    if (!widget) return nullptr;
    if (attached) contextUis.push_back({attached, widget});
    const ContextUIConfig* config = ContextUIConfig::Instance();
    const ContextUIMap* entry = config ? config->GetContextUI(contextId) : nullptr;
    // Reused widgets need this as much as new ones, since Cleanup cleared their attached object.
    // If the configuration has no entry, the widget keeps the data it already carries.
    widget->Setup(attached, pivot, entry ? *entry : widget->data);
    return widget;
}

ContextUI* ContextUIController::TakeFromPool(const std::string& contextId) {
    auto it = pool.find(contextId);
    if (it == pool.end()) return nullptr;
    auto& idle = it->second;
    while (!idle.empty()) {
        ContextUI* widget = idle.front().Get();
        idle.erase(idle.begin());
        // A widget can be destroyed while it sits idle; such entries are discarded and the next
        // oldest is tried.
        if (!widget || widget->GetGameObject().IsDestroying()) continue;
        widget->GetGameObject().SetActive(true);
        return widget;
    }
    return nullptr;
}

ContextUI* ContextUIController::Create(const std::string& contextId, bool firstSiblings) {
    const ContextUIConfig* config = ContextUIConfig::Instance();
    const ContextUIMap* entry = config ? config->GetContextUI(contextId) : nullptr;
    if (!entry) {
        engine::Log::Error("No context widget with id '{}' in the configuration", contextId);
        return nullptr;
    }
    GameObject* parent = (firstSiblings ? ParentFirstSiblings : ParentLastSiblings).Get();
    GameObject* made = engine::Engine::Current().templates.Instantiate(
        entry->ContextUi, parent ? &parent->GetTransform() : nullptr);
    if (!made) return nullptr;
    auto* widget = made->GetComponent<ContextUI>();
    if (!widget) {
        engine::Log::Error("Template '{}' of context widget '{}' carries no ContextUI", entry->ContextUi,
                           contextId);
        engine::Destroy(made);
        return nullptr;
    }
    // Set before Setup runs, so the widget knows its id from the start; AddContext compares that
    // id and RemoveContext files the widget under it.
    widget->data = *entry;
    return widget;
}

ContextUI* ContextUIController::AddFloating(engine::Vec3 worldPosition, const std::string& contextId,
                                            bool firstSiblings) {
    ContextUI* widget = AddContext(nullptr, nullptr, contextId, firstSiblings);
    if (!widget) return nullptr;
    // Without a main camera the widget is still returned, at whatever position it already had.
    if (engine::Camera* camera = engine::Camera::Main()) {
        engine::Vec3 screen = camera->WorldToScreenPoint(worldPosition);
        widget->GetTransform().SetPosition({screen.x, screen.y, 0});
    }
    return widget;
}

void ContextUIController::RemoveContext(GameObject* attached) {
    if (!attached) return;
    auto it = std::find_if(contextUis.begin(), contextUis.end(),
                           [&](const Registration& r) { return r.attached == attached && r.widget; });
    if (it == contextUis.end()) return;
    // Fetched before the erase, which invalidates the iterator.
    ContextUI* widget = it->widget.Get();
    contextUis.erase(it);
    widget->Cleanup();
    // Filed under the widget's own id, the key TakeFromPool searches by. Being out of the registry
    // also keeps Update from treating the detached widget as orphaned.
    pool[widget->data.id].emplace_back(widget);
    widget->GetGameObject().SetActive(false);
}

void ContextUIController::RemoveAllContext() {
    // Registered widgets are destroyed here rather than pooled; idle ones in the pool are left
    // alone.
    for (auto& r : contextUis)
        if (ContextUI* widget = r.widget.Get()) engine::Destroy(&widget->GetGameObject());
    contextUis.clear();
}

size_t ContextUIController::RegisteredCount() const {
    // Entries can outlive their widget or object for a while, so the vector's size could be too
    // high.
    return static_cast<size_t>(std::count_if(contextUis.begin(), contextUis.end(),
                                             [](const Registration& r) { return r.widget && r.attached; }));
}

size_t ContextUIController::PooledCount(const std::string& contextId) const {
    auto it = pool.find(contextId);
    if (it == pool.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                             [](const engine::Ref<ContextUI>& w) { return w; }));
}

engine::Rect ContextUIController::ScreenRect(engine::RectTransform& rect, float shift) const {
    float scale = canvas ? canvas->ScaleFactor() : 1;
    engine::Vec2 size = rect.Size() * scale;
    engine::Vec2 position = rect.GetTransform().Position().XY();
    // The position is that of the pivot, so the corner lies back by the pivot's share of the size.
    // A 100 by 40 rectangle at scale 2 with pivot 0.5, placed at (300, 200), starts at (200, 160)
    // and measures 200 by 80.
    return {position.x - size.x * rect.pivot.x + shift, position.y - size.y * rect.pivot.y, size.x, size.y};
}

void ContextUIController::AvoidOverlap(ContextUI& widget, float deltaTime) {
    engine::RectTransform* own = widget.OverlapRectCheck.Get();
    if (!widget.DontOverlap || !widget.IsVisible() || !own || !own->GetGameObject().ActiveInHierarchy())
        return;
    // Adding the current shift back gives the place the widget would have without avoidance.
    // Testing the shifted place instead would end the overlap as soon as the widget had moved, and
    // it would swing back and forth.
    engine::Rect mine = ScreenRect(*own, widget.overlapOffsetX);
    float target = 0;
    for (const auto& r : contextUis) {
        ContextUI* other = r.widget.Get();
        if (!other || other->IgnoreOverlap || !other->IsVisible() || other == &widget) continue;
        engine::RectTransform* check = other->OverlapRectCheck.Get();
        if (!check || !check->GetGameObject().ActiveInHierarchy()) continue;
        engine::Rect obstacle = ScreenRect(*check, 0);
        // For example, 100 to 200 against an obstacle from 180 to 260 gives 200 - 180 = 20, a move
        // left; 240 to 340 against the same obstacle gives 240 - 260 = -20, a move right.
        if (!mine.Overlaps(obstacle)) continue;
        // Out by the nearer side: left (a positive shift) when this one stands left of the obstacle.
        target =
            mine.Center().x < obstacle.Center().x ? mine.Max().x - obstacle.x : mine.x - obstacle.Max().x;
        // The first overlapping widget in registry order decides the target; later ones are not
        // weighed.
        break;
    }
    // Covers a share of the remaining distance: a tenth in a 0.02 s frame, all of it from 0.2 s
    // up, where the clamp prevents overshooting. With no overlap the target is 0, so the widget
    // glides back.
    widget.overlapOffsetX += (target - widget.overlapOffsetX) * engine::Clamp01(5 * deltaTime);
}

void ContextUIController::Update() {
    float deltaTime = engine::Time::DeltaTime();
    bool presents = engine::Engine::Current().Presents();
    // A widget's update may add or remove widgets; this frame works on the registry as it was.
    updating.assign(contextUis.begin(), contextUis.end());
    for (auto& r : updating) {
        ContextUI* widget = r.widget.Get();
        if (!widget) continue;
        if (presents) {
            // Must come before the widget's update: the rectangle is read at the position set with
            // the old shift, and UpdateContextUI then applies the new one.
            AvoidOverlap(*widget, deltaTime);
            widget->UpdateContextUI();
        } else {
            widget->UpdateUnseen();
        }
    }
    // Done after the loop, so entries whose widget went during this frame's updates are dropped
    // too.
    std::erase_if(contextUis, [](const Registration& r) { return !r.widget; });
}

void ContextUIController::OnDestroy() {
    // Widgets go first, while their handles are still registered, and then the containers this
    // controller made under the canvas.
    RemoveAllContext();
    for (auto* container : {ParentFirstSiblings.Get(), ParentLastSiblings.Get()})
        if (container) engine::Destroy(container);
}

} // namespace tf
