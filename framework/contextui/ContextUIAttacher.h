#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/contextui/ContextUI.h"

#include <string>

namespace tf {

// Asks the scene's ContextUIController for the context widget of the object it sits on (in front
// of the other widgets' first container), at an offset from the object or its pivot.
class ContextUIAttacher : public engine::Component {
public:
    explicit ContextUIAttacher(std::string contextUIId = {}, engine::Vec3 offset = {})
        : ContextUIId(std::move(contextUIId)), Offset(offset) {}

    std::string ContextUIId; // empty: no widget
    engine::Vec3 Offset;
    engine::Ref<engine::GameObject> Pivot;
    bool AutoAttach = true;
    engine::Ref<ContextUI> contextUI;

    void Start() override;

    // Does nothing while a widget is attached or without an id; asks again when the last request
    // found no controller or template.
    void AttachContextUI();
    // Hands the widget back to the controller's pool.
    void DeattachContextUI();
    template <class T>
    T* GetAttachedContextUI() {
        AttachContextUI();
        return dynamic_cast<T*>(contextUI.Get());
    }
    // Whether the object wants its widget: asked for and not handed back. The widget itself exists
    // only where a controller and the id's template do.
    bool IsContextUIAttached() const { return wanted; }

private:
    bool wanted = false;
};

} // namespace tf
