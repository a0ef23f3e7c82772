#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace tf::engine {

// Moves its content inside the viewport by dragging or with the mouse wheel, along the axes it
// allows, and keeps the content covering the viewport (content smaller than the viewport sits at its
// top left). Code may also set the content's position, held the same way.
class ScrollView : public Component, public IDragHandler, public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // this object's rectangle when none
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 60; // canvas units per wheel step

    // The content's anchored position.
    Vec2 ContentPosition();
    void SetContentPosition(Vec2 position);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData&) override {}
    void OnScroll(PointerEventData& data) override;

private:
    // View pixels per canvas unit for the content.
    float ContentScale() const;

    Vec2 dragStart;
};

} // namespace tf::engine
