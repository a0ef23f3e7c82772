/*
 * Turns a value into anchors and a pointer position into a value. Presses and drags go through
 * SetFromPointer to SetValue, which clamps, updates the look through ShowValue and then raises
 * onValueChanged. ShowValue writes only anchors; the elements' positions follow at their next
 * RectTransform::Sync.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace tf::engine {

void Slider::Awake() {
    Selectable::Awake();
    ShowValue();
}

float Slider::Clamped(float v) const {
    // The range may run backwards, but std::clamp needs its low bound first.
    float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    v = std::clamp(v, low, high);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
    // A backwards range works too: min 10, max 0 and value 4 give -6 / -10 = 0.6.
    return maxValue == minValue ? 0 : Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamped(v);
    ShowValue();
}

void Slider::SetValue(float v) {
    float before = value;
    SetValueWithoutNotify(v);
    // Compared after clamping and rounding, so dragging on past an end raises nothing more.
    if (value != before) onValueChanged.Raise(value);
}

void Slider::ShowValue() {
    float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = t;
    }
    // Both anchors on one point leave the handle's width to its sizeDelta.
    if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::SetFromPointer(Vec2 position) {
    // The fill's parent is the track; without a fill the slider's own rectangle is.
    RectTransform* track = fillRect ? fillRect->ParentRect() : nullptr;
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    Rect area = track->WorldRect();
    if (area.width <= 0) return;
    // A track from 100 to 300 and a pointer at 150 give 0.25, which is 2 in a range of 0 to 8.
    SetValue(Lerp(minValue, maxValue, Clamp01((position.x - area.x) / area.width)));
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnBeginDrag(PointerEventData& data) {
    OnDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

} // namespace tf::engine
