#pragma once

#include "framework/contextui/ContextUI.h"

namespace tf {

// A widget that belongs to no object: placed once where it is asked for, never moved, registered or
// pooled, and destroyed DestroyAfter seconds of real time after it is set up (never, at 0).
class FloatingContextUI : public ContextUI {
public:
    float DestroyAfter = 1.5f;

    void Setup(engine::GameObject* attached, engine::GameObject* pivot, const ContextUIMap& data) override;

protected:
    bool IsAttached() const override { return true; }
};

} // namespace tf
