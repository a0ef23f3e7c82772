#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <string>

namespace tf {

// Asks for the context widget of the object it sits on. The widgets themselves are not built yet:
// for now the attacher only remembers that its object wants one, so callers can be checked.
class ContextUIAttacher : public engine::Component {
public:
    explicit ContextUIAttacher(std::string contextUIId = {}, engine::Vec3 offset = {})
        : ContextUIId(std::move(contextUIId)), Offset(offset) {}

    std::string ContextUIId;
    engine::Vec3 Offset;
    engine::Ref<engine::GameObject> Pivot;
    bool AutoAttach = true;

    void Start() override;

    void AttachContextUI();
    void DeattachContextUI();
    bool IsContextUIAttached() const { return attached; }
    // How often a widget was asked for, re-attachments included.
    int AttachCount() const { return attachCount; }

private:
    bool attached = false;
    int attachCount = 0;
};

} // namespace tf
