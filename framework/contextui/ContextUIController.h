#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "framework/contextui/ContextUI.h"
#include "framework/core/SceneSingleton.h"

#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tf::engine {
class Camera;
}

namespace tf {

// The scene's context widgets: it builds them from the templates of the ContextUIConfig, remembers
// which world object has which one, keeps detached ones in a pool per id for reuse, eases widgets
// that avoid overlap sideways out of each other's way, and positions every widget each frame. The
// widgets live under two containers of the root canvas (the object tagged "Canvas"): one drawn
// behind all other interface, one in front of it.
class ContextUIController : public SceneSingleton<ContextUIController> {
public:
    static constexpr const char* kFirstParentName = "_context_ui_parent_first";
    static constexpr const char* kLastParentName = "_context_ui_parent_last";

    engine::Ref<engine::GameObject> ParentFirstSiblings;
    engine::Ref<engine::GameObject> ParentLastSiblings;

    // The registered widget of `attached` with that id (refreshed), else a pooled or new one; nullptr
    // when the id has no template.
    ContextUI* AddContext(engine::GameObject* attached, engine::GameObject* pivot,
                          const std::string& contextId, bool firstSiblings);
    template <class T>
    T* AddContext(engine::GameObject* attached, engine::GameObject* pivot, const std::string& contextId,
                  bool firstSiblings) {
        return As<T>(AddContext(attached, pivot, contextId, firstSiblings), contextId);
    }
    template <class T>
    T* GetContext(engine::GameObject* attached) const {
        return dynamic_cast<T*>(Registered(attached));
    }
    // A widget that belongs to no object, placed once at the main camera's screen point.
    template <class T>
    T* AddFloatingContextUI(engine::Vec3 worldPosition, const std::string& contextId, bool firstSiblings) {
        return As<T>(AddFloating(worldPosition, contextId, firstSiblings), contextId);
    }
    void RemoveContext(engine::GameObject* attached);
    void RemoveAllContext();

    // Widgets in the registry, in registry order, and idle ones in the pool of an id.
    size_t RegisteredCount() const;
    size_t PooledCount(const std::string& contextId) const;

    // The camera widgets are positioned with: the camera controller's, else the main camera.
    static engine::Camera* GameCamera();

    void Update() override;
    void OnDestroy() override;

protected:
    void AwakeSingleton() override;

private:
    struct Registration {
        engine::Ref<engine::GameObject> attached;
        engine::Ref<ContextUI> widget;
    };

    template <class T>
    static T* As(ContextUI* widget, const std::string& contextId) {
        if (!widget) return nullptr;
        if (auto* typed = dynamic_cast<T*>(widget)) return typed;
        engine::Log::Error("Context widget '{}' is not a {}", contextId, typeid(T).name());
        return nullptr;
    }
    ContextUI* Registered(engine::GameObject* attached) const;
    ContextUI* AddFloating(engine::Vec3 worldPosition, const std::string& contextId, bool firstSiblings);
    ContextUI* TakeFromPool(const std::string& contextId);
    ContextUI* Create(const std::string& contextId, bool firstSiblings);
    void AvoidOverlap(ContextUI& widget, float deltaTime);
    // The check rectangle in screen pixels, moved right by `shift`.
    engine::Rect ScreenRect(engine::RectTransform& rect, float shift) const;
    engine::GameObject* MakeContainer(const char* name, engine::Transform& root);

    std::vector<Registration> contextUis;
    std::vector<Registration> updating; // the frame's copy, kept to copy without allocating
    std::unordered_map<std::string, std::vector<engine::Ref<ContextUI>>> pool;
    engine::Ref<engine::Canvas> canvas;
};

} // namespace tf
