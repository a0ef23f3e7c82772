#include "UITestScene.h"

#include "engine/tween/Tween.h"

#include <cmath>

using namespace tf::engine;

namespace {

class RectTransformTest : public tf::testing::UITestScene {};

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleOnTheScreen) {
    // The canvas is 1080 x 1920 units drawn at half size on the 540 x 960 screen.
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect expected; // view pixels
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {220, 455, 100, 50}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -40}, {430, 890, 100, 50}},
        {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 20}, {5, 10, 50, 50}},
        {"bar across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0}, {0, 885, 540, 75}},
        {"stretched less margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-400, -600},
         {-100, -100},
         {50, 100, 340, 660}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rect = Element(c.name, {}, {});
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->sizeDelta = c.sizeDelta;
        rect->SetAnchoredPosition(c.anchored);
        ExpectRect(rect->WorldRect(), c.expected);
        EXPECT_EQ(rect->AnchoredPosition(), c.anchored);
    }
}

TEST_F(RectTransformTest, StretchAndPlaceAreTheCommonAnchorings) {
    auto* stretched = Element("stretched", {300, 300}, {10, 10});
    stretched->Stretch(100, 200, 300, 400);
    ExpectRect(stretched->WorldRect(), {50, 100, 340, 660});
    auto* placed = Element("placed", {}, {});
    placed->Place({1, 0}, {200, 80}, {-10, 30});
    ExpectRect(placed->WorldRect(), {435, 15, 100, 40});
}

TEST_F(RectTransformTest, ChildFollowsItsAnchorsWhenTheParentResizes) {
    auto* parent = Element("parent", {}, {400, 400});
    auto* child = Element("child", {}, {40, 40}, &parent->GetTransform());
    child->Place({1, 1}, {40, 40}, {-10, -10});
    Vec2 corner = child->WorldRect().Max();
    parent->sizeDelta = {600, 400};
    engine.Step(); // the frame's refresh brings the children along
    // 100 more units to the right of the parent's centre: 50 view pixels.
    EXPECT_NEAR(child->WorldRect().Max().x, corner.x + 50, 1e-3f);
    EXPECT_NEAR(child->WorldRect().Max().y, corner.y, 1e-3f);
    EXPECT_EQ(child->AnchoredPosition(), (Vec2{-10, -10}));
}

TEST_F(RectTransformTest, AGrandchildFollowsByTheNextFrameWithoutADisplay) {
    // Nothing is drawn: the frame's refresh alone brings the middle element to its anchors.
    auto* parent = Element("parent", {}, {400, 400});
    auto* middle = Element("middle", {}, {}, &parent->GetTransform());
    middle->Place({1, 1}, {100, 100}, {});
    auto* child = Element("child", {}, {}, &middle->GetTransform());
    child->Place({1, 1}, {20, 20}, {});
    Vec2 corner = child->WorldRect().Max();
    parent->sizeDelta = {600, 800};
    engine.Step();
    EXPECT_NEAR(child->WorldRect().Max().x, corner.x + 50, 1e-3f);
    EXPECT_NEAR(child->WorldRect().Max().y, corner.y + 100, 1e-3f);
}

TEST_F(RectTransformTest, AnElementMovedByATweenFollowsAParentResizedBeforeTheNextRefresh) {
    auto* parent = Element("parent", {}, {400, 400});
    auto* child = Element("child", {}, {40, 40}, &parent->GetTransform());
    child->Place({1, 1}, {40, 40}, {-10, -10});
    Vec2 corner = child->WorldRect().Max();
    // The tween's last step and the resize land in one frame, before the interface is laid out.
    float to = child->GetTransform().LocalPosition().x - 60;
    Tween::LocalMoveX(&child->GetGameObject(), to, 0.05f).OnComplete([&] { parent->sizeDelta = {600, 400}; });
    for (int i = 0; i < 5; ++i)
        engine.Step();
    EXPECT_EQ(child->AnchoredPosition(), (Vec2{-70, -10}));
    // 30 view pixels left by the tween, 50 right with the parent's new edge.
    EXPECT_NEAR(child->WorldRect().Max().x, corner.x - 30 + 50, 1e-3f);
    // And again with no frame at all between the move and the resize.
    child->GetTransform().SetLocalPosition(child->GetTransform().LocalPosition() + Vec3{0, -20, 0});
    parent->sizeDelta = {600, 600};
    EXPECT_EQ(child->AnchoredPosition(), (Vec2{-70, -30}));
    EXPECT_NEAR(child->WorldRect().Max().y, corner.y - 10 + 50, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    auto* rect = Element("moved", {}, {100, 100});
    rect->Place({0, 0}, {100, 100}, {50, 50});
    Vec3 local = rect->GetTransform().LocalPosition();
    rect->GetTransform().SetLocalPosition(local + Vec3{30, -20, 0});
    EXPECT_EQ(rect->AnchoredPosition(), (Vec2{80, 30}));
    // A world position in view pixels, as widgets that follow the world are placed.
    rect->GetTransform().SetPosition({100, 200, 0});
    ExpectRect(rect->WorldRect(), {100, 200, 50, 50});
    EXPECT_EQ(rect->AnchoredPosition(), (Vec2{200, 400}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheLocalLayoutOrTheScreenPosition) {
    auto* left = Element("left", {-300, 0}, {400, 400});
    auto* right = Element("right", {300, 0}, {400, 400});
    auto* local = Element("kept local", {}, {}, &left->GetTransform());
    local->Place({0, 1}, {100, 100}, {20, -20});
    local->GetTransform().SetParent(&right->GetTransform(), false);
    EXPECT_EQ(local->AnchoredPosition(), (Vec2{20, -20}));
    // "right" spans 320 to 520 by 380 to 580 pixels; the child hangs 10 pixels in from its top left.
    ExpectRect(local->WorldRect(), {330, 520, 50, 50});

    auto* world = Element("kept on screen", {}, {}, &left->GetTransform());
    world->Place({0, 1}, {100, 100}, {20, -20});
    Rect before = world->WorldRect();
    world->GetTransform().SetParent(&right->GetTransform(), true);
    ExpectRect(world->WorldRect(), before);
    // Under a parent of another size too, once the interface is laid out again.
    auto* wide = Element("wide", {0, -400}, {800, 200});
    world->GetTransform().SetParent(&wide->GetTransform(), true);
    engine.Step();
    ExpectRect(world->WorldRect(), before);
}

TEST(CanvasScaleTest, ScaleFactorBlendsWidthAndHeightForOtherScreens) {
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{540, 960}, 0.5f, 0.5f},    // the 9:16 view at half the reference
        {{1080, 1920}, 0, 1},        // full size
        {{1080, 1080}, 0, 1},        // square, by width
        {{1080, 1080}, 1, 0.5625f},  // square, by height
        {{1080, 1080}, 0.5f, 0.75f}, // square, the geometric mean of both
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y << " match " << c.match);
        Engine engine{std::make_unique<HeadlessBackend>(1.0 / 60.0, c.screen)};
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->matchWidthOrHeight = c.match;
        canvas->FitToScreen();
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-5f);
        // The canvas covers the screen whatever the scale.
        Rect covered = canvas->GetComponent<RectTransform>()->WorldRect();
        EXPECT_NEAR(covered.width, c.screen.x, 1e-2f);
        EXPECT_NEAR(covered.height, c.screen.y, 1e-2f);
        EXPECT_NEAR(covered.x, 0, 1e-2f);
    }
}

} // namespace
