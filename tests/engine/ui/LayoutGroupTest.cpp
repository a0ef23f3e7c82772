/*
 * Checks where layout groups put their children and what sizes they give them. The tests build a
 * parent with a group and a few children, run the layout, and compare rectangles with values
 * worked out by hand. Some call Apply on one group directly; others go through UISystem's Refresh,
 * which has to find the groups and order them itself. Size is in canvas units but WorldRect is in
 * view pixels, so paddings and spacings appear halved in the WorldRect checks.
 */
#include "UITestScene.h"

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <vector>

using namespace tf::engine;

namespace {

class LayoutGroupTest : public tf::testing::UITestScene {
protected:
    // A 1000 x 400 row (500 x 200 view pixels, from x 20 to 520 and y 380 to 580).
    std::vector<RectTransform*> Children(RectTransform& parent, std::vector<Vec2> sizes) {
        // The children all start at the same place, so any distance between them later is the
        // group's work. They come back in sibling order, which is the order they are laid out in.
        std::vector<RectTransform*> out;
        for (Vec2 size : sizes)
            out.push_back(Element("child", {}, size, &parent.GetTransform()));
        return out;
    }
};

TEST_F(LayoutGroupTest, HorizontalRowHonoursPaddingSpacingAndAlignment) {
    struct Case {
        const char* name;
        Vec2 alignment;
        float firstLeft, firstBottom; // view pixels
    };
    // Children 200 and 100 wide with 50 between: 350 units, in 1000 less padding 40 + 60.
    const Case cases[] = {
        {"upper left", {0, 1}, 20 + 20, 380 + 200 - 10 - 50},
        {"middle centre",
         {0.5f, 0.5f},
         20 + 20 + (900 - 350) / 4.0f,
         380 + 15 + (400 - 30 - 20 - 100) / 4.0f},
        {"lower right", {1, 0}, 20 + 20 + (900 - 350) / 2.0f, 380 + 15},
    };
    // For "middle centre" the free width is 900 - 350 = 550 units; half of it is 275 units or
    // 137.5 pixels, hence the division by 4. The left edge is then 20 + 20 + 137.5 = 177.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* row = Element("row", {0, 0}, {1000, 400});
        auto* layout = row->GetGameObject().AddComponent<HorizontalLayoutGroup>();
        layout->padding = {40, 60, 20, 30};
        layout->spacing = 50;
        layout->childAlignment = c.alignment;
        auto children = Children(*row, {{200, 100}, {100, 60}});
        engine.System<UISystem>().Refresh();
        Rect first = children[0]->WorldRect(), second = children[1]->WorldRect();
        EXPECT_NEAR(first.x, c.firstLeft, 1e-3f);
        EXPECT_NEAR(first.y, c.firstBottom, 1e-3f);
        EXPECT_NEAR(second.x, first.Max().x + 25, 1e-3f) << "spacing of 50 units";
        // Each child is aligned by its own height. The second is 40 units or 20 pixels shorter, so
        // its bottom is 20, 10 or 0 pixels above the first one's for alignment.y of 1, 0.5 and 0.
        EXPECT_NEAR(second.y, c.firstBottom + (100 - 60) / 2.0f * c.alignment.y, 1e-3f);
        Destroy(&row->GetGameObject());
        engine.Step();
    }
}

TEST_F(LayoutGroupTest, SharedWidthsAndSkippedInactiveChildren) {
    auto* bar = Element("nav bar", {}, {1000, 200});
    auto* layout = bar->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 20;
    layout->forceExpandMain = true;
    layout->forceExpandCross = true;
    auto tabs = Children(*bar, {{10, 10}, {10, 10}, {10, 10}, {10, 10}});
    tabs[1]->GetGameObject().SetActive(false);
    layout->Apply();
    for (size_t i : {0u, 2u, 3u}) {
        // The inactive tab takes neither a share nor a gap: three tabs and two gaps leave 960 / 3
        // = 320 units each.
        EXPECT_NEAR(tabs[i]->Size().x, (1000 - 2 * 20) / 3.0f, 1e-3f);
        EXPECT_NEAR(tabs[i]->Size().y, 200, 1e-3f);
    }
    EXPECT_NEAR(tabs[2]->WorldRect().x, tabs[0]->WorldRect().Max().x + 10, 1e-3f);
}

TEST_F(LayoutGroupTest, VerticalListGrowsToItsChildrenFromTheTop) {
    auto* list = Element("list", {}, {600, 100});
    list->pivot = {0.5f, 1};
    auto* layout = list->GetGameObject().AddComponent<VerticalLayoutGroup>();
    layout->padding = {0, 0, 10, 10};
    layout->spacing = 5;
    layout->fitToChildren = true;
    // Read after the pivot is set and before the layout runs, so it is the edge that must stay put
    // while the height goes from 100 to 380.
    float top = list->WorldRect().Max().y;
    auto rows = Children(*list, {{600, 100}, {600, 150}, {600, 100}});
    layout->Apply();
    EXPECT_NEAR(list->Size().y, 10 + 100 + 5 + 150 + 5 + 100 + 10, 1e-3f);
    EXPECT_NEAR(list->WorldRect().Max().y, top, 1e-3f) << "grows downwards from its pivot";
    EXPECT_NEAR(rows[0]->WorldRect().Max().y, top - 5, 1e-3f);
    EXPECT_NEAR(rows[1]->WorldRect().Max().y, rows[0]->WorldRect().y - 2.5f, 1e-3f);
    EXPECT_NEAR(rows[2]->WorldRect().y, list->WorldRect().y + 5, 1e-3f);
}

// A group inside another sizes its children from the size its parent group gave it, so the interface
// must lay out the outer one first, whatever order the groups were made in; switched-off groups wait.
TEST_F(LayoutGroupTest, NestedGroupsAreLaidOutFromTheOutsideIn) {
    auto* bar = Element("bar", {}, {1000, 200});
    // The inner group is made before the outer one and starts 10 wide. Laid out first, it would
    // give its cells 5 units instead of 250.
    auto* inner = Element("inner", {}, {10, 10});
    auto* innerLayout = inner->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    innerLayout->forceExpandMain = true;
    auto cells = Children(*inner, {{10, 10}, {10, 10}});
    inner->GetTransform().SetParent(&bar->GetTransform(), false);
    Element("neighbour", {}, {10, 10}, &bar->GetTransform());
    auto* outerLayout = bar->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    outerLayout->forceExpandMain = true;
    outerLayout->forceExpandCross = true;

    engine.System<UISystem>().Refresh();
    EXPECT_NEAR(inner->Size().x, 500, 1e-3f) << "half of the bar";
    EXPECT_NEAR(cells[0]->Size().x, 250, 1e-3f) << "half of the inner group, in the same refresh";

    innerLayout->SetEnabled(false);
    outerLayout->spacing = 100;
    engine.System<UISystem>().Refresh();
    // With a gap of 100 the two children share 900. The cells would become 225 wide if the inner
    // group still ran.
    EXPECT_NEAR(inner->Size().x, 450, 1e-3f);
    EXPECT_NEAR(cells[0]->Size().x, 250, 1e-3f) << "a switched-off group leaves its children";
}

} // namespace
