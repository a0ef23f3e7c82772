#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace tf::engine {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// The tints of a selectable's looks, multiplied into its target graphic's colour.
struct SelectableColors {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the widgets the player works: it can be switched off (interactable, and the canvas groups
// above it), shows a normal, highlighted, pressed or disabled look on its target graphic, and tells
// when the pointer comes onto it (hover sounds).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic; // the graphic on the same object when none is set
    SelectableColors colors;

    Event<> onPointerEnter;

    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    SelectionState CurrentState() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    void ApplyLook();

private:
    bool pressed = false;
    bool hovered = false;
};

} // namespace tf::engine
