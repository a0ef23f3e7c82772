/*
 * Moves the content and keeps it over the viewport. Drag and wheel both end in SetContentPosition,
 * which places the content, measures it against the viewport in view pixels and then shifts it by
 * any gap found. ContentScale links those pixels to the content's anchored units, so pointer
 * distances and corrections are divided by it. OnDrag needs the start position that OnBeginDrag
 * stores.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace tf::engine {

namespace {

// How far an edge pair must move for the content to cover the viewport along one axis.
float Correction(float contentMin, float contentMax, float viewMin, float viewMax, bool fromTop) {
    if (contentMax - contentMin <= viewMax - viewMin)
        return fromTop ? viewMax - contentMax : viewMin - contentMin;
    // Longer content can leave a gap at one end only: a top at 80 under a view top at 100 gives
    // 20.
    if (fromTop) {
        if (contentMax < viewMax) return viewMax - contentMax;
        if (contentMin > viewMin) return viewMin - contentMin;
    } else {
        if (contentMin > viewMin) return viewMin - contentMin;
        if (contentMax < viewMax) return viewMax - contentMax;
    }
    return 0;
}

} // namespace

float ScrollView::ContentScale() const {
    Transform* parent = content ? content->GetTransform().Parent() : nullptr;
    float scale = parent ? std::abs(parent->LossyScale().y) : 1;
    // Callers divide by this, so a zero scale becomes 1.
    return scale > 0 ? scale : 1;
}

Vec2 ScrollView::ContentPosition() {
    return content ? content->AnchoredPosition() : Vec2{};
}

void ScrollView::SetContentPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    RectTransform* view = viewport ? viewport.Get() : GetComponent<RectTransform>();
    c->SetAnchoredPosition(position);
    if (!view) return;
    Rect shown = c->WorldRect(), area = view->WorldRect();
    Vec2 shift;
    if (horizontal) shift.x = Correction(shown.x, shown.Max().x, area.x, area.Max().x, false);
    if (vertical) shift.y = Correction(shown.y, shown.Max().y, area.y, area.Max().y, true);
    if (shift != Vec2{}) c->SetAnchoredPosition(position + shift / ContentScale());
}

void ScrollView::OnBeginDrag(PointerEventData&) {
    dragStart = ContentPosition();
}

void ScrollView::OnDrag(PointerEventData& data) {
    // Measured from the press rather than added up per event, so being held at an edge leaves no
    // offset behind; 60 pixels at scale 2 are 30 units.
    Vec2 moved = (data.position - data.pressPosition) / ContentScale();
    SetContentPosition(dragStart + Vec2{horizontal ? moved.x : 0, vertical ? moved.y : 0});
}

void ScrollView::OnScroll(PointerEventData& data) {
    // Vertical wins when both axes are allowed; a positive delta moves the content down.
    Vec2 step = vertical ? Vec2{0, -data.scrollDelta} : Vec2{-data.scrollDelta, 0};
    SetContentPosition(ContentPosition() + step * scrollSensitivity);
}

} // namespace tf::engine
