/*
 * Sizes and places a group's children along one axis. Awake registers the group with the UISystem;
 * Apply then works in two passes, the first settling sizes and adding up the line's length, the
 * second setting local positions. Between the two, the group may take its own size from that
 * length. Axes lets the same code serve rows and columns.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <vector>

namespace tf::engine {

namespace {

// A vector seen along the group's axis: main along it, cross across it.
struct Axes {
    bool vertical;
    float Main(Vec2 v) const { return vertical ? v.y : v.x; }
    float Cross(Vec2 v) const { return vertical ? v.x : v.y; }
    Vec2 Make(float main, float cross) const { return vertical ? Vec2{cross, main} : Vec2{main, cross}; }
};

} // namespace

void LayoutGroup::Awake() {
    Context::Current().System<UISystem>().Add(*this);
}

void LayoutGroup::Apply() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform().Children())
        if (child->GetGameObject().ActiveSelf())
            if (auto* rect = RectTransform::Of(child->GetGameObject())) children.push_back(rect);
    // Also keeps size() - 1 below from wrapping round at zero.
    if (children.empty()) return;

    Axes axes{vertical};
    float gaps = spacing * static_cast<float>(children.size() - 1);
    Vec2 inset{padding.left + padding.right, padding.top + padding.bottom};
    Vec2 areaSize = own->Size() - inset;
    float total = gaps;
    for (auto* child : children) {
        Vec2 size = child->Size();
        // An area of 320 with three children and spacing 10 gives (320 - 20) / 3 = 100 each.
        float main = forceExpandMain ? (axes.Main(areaSize) - gaps) / static_cast<float>(children.size())
                                     : axes.Main(size);
        float cross = forceExpandCross ? axes.Cross(areaSize) : axes.Cross(size);
        if (forceExpandMain || forceExpandCross) child->SetSize(axes.Make(main, cross));
        total += main;
    }
    // Skipped when the children share out the main axis, since their sizes then come from the
    // group's own.
    if (fitToChildren && !forceExpandMain) {
        own->SetSize(axes.Make(total + axes.Main(inset), axes.Cross(own->Size())));
        areaSize = own->Size() - inset;
    }

    // Relative to the group's pivot, which is the origin of the children's local positions.
    Rect r = own->GetRect();
    Vec2 areaMin{r.x + padding.left, r.y + padding.bottom};
    // Rows run left to right, columns top to bottom: the cursor walks along the main axis in that
    // direction, from the aligned start of the whole line.
    float freeMain = axes.Main(areaSize) - total;
    // With 40 free and childAlignment.y 0.5, a column starts 20 below the top of the area.
    float cursor = vertical ? areaMin.y + areaSize.y - freeMain * (1 - childAlignment.y)
                            : areaMin.x + freeMain * childAlignment.x;
    float crossAlign = vertical ? childAlignment.x : childAlignment.y;
    for (auto* child : children) {
        Vec2 size = child->Size();
        float main = axes.Main(size), cross = axes.Cross(size);
        float start = vertical ? cursor - main : cursor;
        float crossStart = axes.Cross(areaMin) + (axes.Cross(areaSize) - cross) * crossAlign;
        // The local position is where the child's pivot sits: a child 50 wide, starting at 10 with
        // pivot 0.5, goes to 35.
        Vec2 at =
            axes.Make(start + main * axes.Main(child->pivot), crossStart + cross * axes.Cross(child->pivot));
        Transform& t = child->GetTransform();
        Vec3 local = t.LocalPosition();
        // The child's next RectTransform::Sync sees this as a move and reads its anchored position
        // back from it.
        if (local.XY() != at) t.SetLocalPosition({at.x, at.y, local.z});
        cursor += vertical ? -(main + spacing) : main + spacing;
    }
}

} // namespace tf::engine
