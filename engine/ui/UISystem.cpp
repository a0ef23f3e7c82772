#include "engine/ui/UISystem.h"

#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <optional>

namespace tf::engine {

namespace {

// The frame whose interface was last refreshed.
struct RefreshedFrame {
    std::optional<uint64_t> frame;
};

uint64_t FrameNow() {
    return Context::Current().Get<TimeState>().frameCount;
}

// What the branch above an object passes down.
struct Branch {
    float alpha = 1;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;
};

// Visits the active objects under object, parents first; a visit that returns false skips what lies
// under its object, for branches that nothing under them can change.
template <class Visit>
void Walk(GameObject& object, Branch branch, const Visit& visit) {
    if (!object.ActiveSelf()) return;
    object.ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
        if (!group.IsEnabled()) return;
        branch.alpha *= group.alpha;
        branch.blocksRaycasts = branch.blocksRaycasts && group.blocksRaycasts;
    });
    if (!visit(object, branch)) return;
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->IsEnabled())
        if (auto* rect = RectTransform::Of(object)) {
            Rect area = rect->WorldRect();
            branch.clip = branch.clip ? Rect::Intersect(*branch.clip, area) : area;
        }
    const Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i)
        Walk(t.GetChild(i)->GetGameObject(), branch, visit);
}

void SyncRects(GameObject& object, const std::optional<Rect>& parentRect);

void SyncChildren(const Transform& t, const std::optional<Rect>& rect) {
    for (size_t i = 0; i < t.ChildCount(); ++i)
        SyncRects(t.GetChild(i)->GetGameObject(), rect);
}

// Brings every element under object to its anchors, parents first, each inside the rectangle its
// parent passes down (none when the parent is no element).
void SyncRects(GameObject& object, const std::optional<Rect>& parentRect) {
    if (!object.ActiveSelf()) return;
    auto* rect = RectTransform::Of(object);
    SyncChildren(object.GetTransform(), rect ? std::optional(rect->Sync(parentRect)) : std::nullopt);
}

// Whether a walk of the hierarchy meets a before b: parents before their children, earlier siblings
// and everything under them before later ones.
bool ComesBefore(const Transform* a, const Transform* b) {
    auto depth = [](const Transform* t) {
        int d = 0;
        for (; t->Parent(); t = t->Parent())
            ++d;
        return d;
    };
    int da = depth(a), db = depth(b);
    for (; da > db; --da)
        if ((a = a->Parent()) == b) return false;
    for (; db > da; --db)
        if ((b = b->Parent()) == a) return true;
    while (a->Parent() != b->Parent()) {
        a = a->Parent();
        b = b->Parent();
    }
    // Two roots have no sibling order of their own; any fixed one will do.
    return a->Parent() ? a->GetSiblingIndex() < b->GetSiblingIndex() : a < b;
}

} // namespace

void UISystem::Add(LayoutGroup& layout) {
    layouts.emplace_back(&layout);
}

void UISystem::Add(Canvas& canvas) {
    canvases.emplace_back(&canvas);
    if (hooked) return;
    hooked = true;
    drawConnection =
        Context::Current().System<RenderSystem>().onDrawScreen.Add([this](Graphics& g) { Draw(g); });
}

const std::vector<Canvas*>& UISystem::RootCanvases() {
    std::erase_if(canvases, [](const Ref<Canvas>& c) { return !c; });
    roots.clear();
    for (auto& ref : canvases)
        if (Canvas* c = ref.Get(); c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void UISystem::RefreshForReading() {
    Context& context = Context::Current();
    if (context.Owned<RefreshedFrame>().frame != FrameNow()) context.System<UISystem>().Refresh();
}

void UISystem::Refresh() {
    // First: a rectangle read while laying out must not start another refresh.
    Context::Current().Owned<RefreshedFrame>().frame = FrameNow();
    for (Canvas* canvas : RootCanvases())
        canvas->FitToScreen();
    // The layout groups are few and the interface is large: only they are visited, in hierarchy order
    // so that a group sees its parent group's result.
    std::erase_if(layouts, [](const Ref<LayoutGroup>& l) { return !l; });
    activeLayouts.clear();
    for (auto& ref : layouts)
        if (LayoutGroup* layout = ref.Get(); layout->IsActiveAndEnabled()) activeLayouts.push_back(layout);
    std::sort(activeLayouts.begin(), activeLayouts.end(), [](LayoutGroup* a, LayoutGroup* b) {
        return ComesBefore(&a->GetTransform(), &b->GetTransform());
    });
    for (LayoutGroup* layout : activeLayouts)
        layout->Apply();
    for (Canvas* canvas : roots)
        if (auto* rect = canvas->GetComponent<RectTransform>()) {
            rect->Sync();
            SyncChildren(canvas->GetTransform(), rect->GetRect());
        }
}

void UISystem::Draw(Graphics& graphics) {
    std::optional<Rect> applied;
    for (Canvas* canvas : RootCanvases())
        Walk(canvas->GetGameObject(), {}, [&](GameObject& object, const Branch& branch) {
            if (branch.alpha <= 0) return true;
            if (branch.clip && (branch.clip->width <= 0 || branch.clip->height <= 0)) return true;
            object.ForEachComponent<Graphic>([&](Graphic& graphic) {
                if (!graphic.IsEnabled()) return;
                if (branch.clip != applied) {
                    applied = branch.clip;
                    if (applied)
                        graphics.SetClip(applied->Min(), applied->Max());
                    else
                        graphics.ResetClip();
                }
                UIDrawContext context{graphics, branch.alpha, branch.clip};
                graphic.Draw(context);
            });
            return true;
        });
    if (applied) graphics.ResetClip();
}

std::vector<Graphic*> UISystem::Raycast(Vec2 point) {
    RefreshForReading();
    std::vector<Graphic*> hits;
    for (Canvas* canvas : RootCanvases())
        Walk(canvas->GetGameObject(), {}, [&](GameObject& object, const Branch& branch) {
            // Groups only ever block more and masks only clip more further down.
            if (!branch.blocksRaycasts || (branch.clip && !branch.clip->Contains(point))) return false;
            object.ForEachComponent<Graphic>([&](Graphic& graphic) {
                if (graphic.IsEnabled() && graphic.raycastTarget && graphic.Contains(point))
                    hits.push_back(&graphic);
            });
            return true;
        });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

} // namespace tf::engine
