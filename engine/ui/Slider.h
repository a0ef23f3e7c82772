#pragma once

#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace tf::engine {

// A value between minValue and maxValue shown left to right: the fill's right anchor and the handle
// follow it. Pressing or dragging along it sets the value while it is interactable; progress bars
// are sliders that are not.
class Slider : public Selectable, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float Value() const { return value; }
    // Held within the range (and rounded for whole numbers); raises onValueChanged on a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData&) override {}
    void Awake() override;

private:
    float Clamped(float v) const;
    void SetFromPointer(Vec2 position);
    void ShowValue();

    float value = 0;
};

} // namespace tf::engine
