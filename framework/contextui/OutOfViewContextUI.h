#pragma once

#include "engine/ui/CanvasGroup.h"
#include "framework/contextui/ContextUI.h"

namespace tf {

// A widget that, while its object is outside the game camera's view, shows an indicator at the
// screen edge pointing towards it.
class OutOfViewContextUI : public ContextUI {
public:
    engine::Ref<engine::GameObject> OutOfIndicatorPos; // placed at the screen edge
    engine::Ref<engine::GameObject> OutOfIndicatorRot; // turned to point at the widget
    engine::Ref<engine::CanvasGroup> FadeOutCanvas;    // optional

    void Setup(engine::GameObject* attached, engine::GameObject* pivot, const ContextUIMap& data) override;
    void UpdateContextUI() override;

protected:
    virtual void UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude);
    virtual bool ShowContainer() const;
};

} // namespace tf
