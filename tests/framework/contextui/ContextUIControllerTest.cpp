/*
 * Checks the controller that gives scene objects their on-screen widgets, keeps one registered
 * widget per object, and pools replaced or removed ones by id for reuse. Widgets follow their
 * object or pivot as frames are stepped, and overlapping ones ease apart sideways. The tests tell
 * two endings apart: a widget taken off its object goes back to its pool, while one whose object
 * is destroyed, or that is cleared with all the others, is destroyed itself. Destruction needs
 * further frames to finish, so those tests step the engine before looking.
 */
#include "ContextUITestScene.h"

#include "framework/contextui/ContextUIAttacher.h"
#include "framework/contextui/FloatingTextContextUI.h"

#include <cmath>

using namespace tf;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

class ContextUIControllerTest : public tf::testing::ContextUITestScene {
protected:
    // A widget's world position is already in screen pixels, so it compares directly with the
    // points given to ObjectAt.
    static Vec2 ScreenOf(ContextUI& widget) { return widget.GetTransform().Position().XY(); }
};

TEST_F(ContextUIControllerTest, SameIdRefreshesTheWidgetAndAnotherIdPoolsIt) {
    GameObject* unit = ObjectAt({100, 200});
    ContextUI* label = controller->AddContext(unit, nullptr, "label", true);
    ASSERT_NE(label, nullptr);

    // One world unit is 32 pixels in this scene, which takes the widget from 100 to 132.
    unit->GetTransform().SetPosition(unit->GetTransform().Position() + Vec3{1, 0, 0});
    EXPECT_EQ(controller->AddContext(unit, nullptr, "label", true), label);
    EXPECT_NEAR(ScreenOf(*label).x, 132, 1e-3f) << "refreshed: at the object's new screen point";
    EXPECT_NEAR(ScreenOf(*label).y, 200, 1e-3f);
    EXPECT_EQ(controller->RegisteredCount(), 1u);

    // An object has one widget at a time, so asking for a different id replaces the label instead
    // of adding a second widget.
    ContextUI* badge = controller->AddContext(unit, nullptr, "badge", true);
    ASSERT_NE(badge, nullptr);
    EXPECT_NE(badge, label);
    EXPECT_EQ(controller->GetContext<ContextUI>(unit), badge);
    EXPECT_FALSE(label->GetGameObject().ActiveSelf()) << "the old widget waits in its pool";
    EXPECT_EQ(controller->PooledCount("label"), 1u);

    // The next object asking for a label gets that one back.
    GameObject* other = ObjectAt({400, 600}, "other");
    // The pool belongs to the id and not to the object that used the widget before, so the same
    // instance comes back attached to a new owner.
    EXPECT_EQ(controller->AddContext(other, nullptr, "label", true), label);
    EXPECT_TRUE(label->GetGameObject().ActiveSelf());
    EXPECT_EQ(label->GetAttached(), other);
    EXPECT_EQ(controller->PooledCount("label"), 0u);
    // The first object still has its badge and the second now has the label.
    EXPECT_EQ(controller->RegisteredCount(), 2u);
}

TEST_F(ContextUIControllerTest, PooledWidgetKeepsTheContainerItWasMadeUnder) {
    GameObject* unit = ObjectAt({100, 200});
    ContextUI* label = controller->AddContext(unit, nullptr, "label", true);
    EXPECT_EQ(label->GetTransform().Parent(), &controller->ParentFirstSiblings->GetTransform());
    controller->RemoveContext(unit);
    // The last argument chooses the container only when a widget is made. Here the label comes
    // from the pool, so false does not move it out of the first container.
    EXPECT_EQ(controller->AddContext(unit, nullptr, "label", false), label);
    EXPECT_EQ(label->GetTransform().Parent(), &controller->ParentFirstSiblings->GetTransform());
    // The pool is empty again by now, so this one is newly made and the argument counts.
    ContextUI* fresh = controller->AddContext(ObjectAt({5, 5}), nullptr, "label", false);
    EXPECT_EQ(fresh->GetTransform().Parent(), &controller->ParentLastSiblings->GetTransform());
}

TEST_F(ContextUIControllerTest, ContainersSitFirstAndLastUnderTheRootCanvas) {
    engine::Transform& root = canvas->GetTransform();
    ASSERT_TRUE(controller->ParentFirstSiblings && controller->ParentLastSiblings);
    EXPECT_EQ(controller->ParentFirstSiblings->Name(), "_context_ui_parent_first");
    EXPECT_EQ(root.GetChild(0), &controller->ParentFirstSiblings->GetTransform());
    EXPECT_EQ(root.GetChild(root.ChildCount() - 1), &controller->ParentLastSiblings->GetTransform());
}

TEST_F(ContextUIControllerTest, UnknownIdMakesNoWidget) {
    EXPECT_EQ(controller->AddContext(ObjectAt({1, 1}), nullptr, "no_such_widget", true), nullptr);
    EXPECT_TRUE(engine::Log::WasLogged("No context widget with id 'no_such_widget'", spdlog::level::err));
    EXPECT_EQ(controller->RegisteredCount(), 0u);
    // Emptied so that the next check reads only what the typed request logs.
    engine::Log::ClearCaptured();
    // The id exists this time but names a widget of another type, which also has to end in null
    // and an error, not in a wrongly cast pointer.
    EXPECT_EQ(controller->AddContext<FloatingTextContextUI>(ObjectAt({1, 1}), nullptr, "label", true),
              nullptr)
        << "a label is no floating text";
    EXPECT_TRUE(engine::Log::WasLogged("Context widget 'label' is not a", spdlog::level::err));
}

TEST_F(ContextUIControllerTest, WidgetsFollowTheirObjectOrPivotEveryFrame) {
    GameObject* unit = ObjectAt({100, 200});
    GameObject* pivot = ObjectAt({300, 300}, "pivot");
    // With a pivot given, the widget follows the pivot and not the object it is registered for.
    ContextUI* label = controller->AddContext(unit, pivot, "label", true);
    label->offset = {0, 1, 0};
    pivot->GetTransform().SetPosition(pivot->GetTransform().Position() + Vec3{2, 0, 0});
    engine.Step();
    // The pivot moved 2 units to the right, which is 64 pixels, and the offset lifts the label by
    // 1 unit, or 32 pixels.
    EXPECT_EQ(ScreenOf(*label), (Vec2{300 + 64, 300 + 32}));
    // Hides the widget's content while the widget's own object stays active, so what is tested is
    // that its update leaves the position alone.
    label->Container->SetActive(false);
    pivot->GetTransform().SetPosition({0, 0, 0});
    engine.Step();
    EXPECT_EQ(ScreenOf(*label), (Vec2{364, 332})) << "a hidden widget is not moved";
}

// A run whose frames nobody sees.
class UnseenContextUITest : public tf::testing::ContextUITestScene {
protected:
    UnseenContextUITest() : ContextUITestScene({.presents = false}) {}
};

TEST_F(UnseenContextUITest, WidgetsAreNotPlacedOrPushedApartButStillGoWithTheirObject) {
    GameObject* unit = ObjectAt({100, 200});
    GameObject* other = ObjectAt({100, 200}, "other");
    ContextUI* label = controller->AddContext(unit, nullptr, "label", true);
    // A Ref turns false once its widget is destroyed, which the check below relies on; a raw
    // pointer would dangle.
    engine::Ref<ContextUI> badge = controller->AddContext(other, nullptr, "badge", true);
    Vec3 made = label->GetTransform().Position();
    engine.Step(30);
    EXPECT_EQ(label->GetTransform().Position(), made);
    EXPECT_EQ(label->overlapOffsetX, 0) << "two widgets on one spot stay where they are";
    // Following the object's lifetime must not depend on frames being shown, otherwise widgets
    // would pile up in such a run.
    engine::Destroy(other);
    engine.Step(2);
    EXPECT_FALSE(badge);
    EXPECT_EQ(controller->RegisteredCount(), 1u);
}

TEST_F(ContextUIControllerTest, WidgetOfADestroyedObjectDestroysItselfAndIsNotPooled) {
    GameObject* unit = ObjectAt({100, 200});
    engine::Ref<ContextUI> label = controller->AddContext(unit, nullptr, "label", true);
    engine::Destroy(unit);
    engine.Step(); // the object goes at the end of this frame
    engine.Step(); // the widget notices and goes too
    EXPECT_FALSE(label);
    EXPECT_EQ(controller->RegisteredCount(), 0u);
    EXPECT_EQ(controller->PooledCount("label"), 0u);
}

TEST_F(ContextUIControllerTest, RemoveAllDestroysRegisteredWidgetsAndLeavesThePool) {
    GameObject* a = ObjectAt({100, 200});
    engine::Ref<ContextUI> pooled = controller->AddContext(a, nullptr, "label", true);
    // Sends the label to the pool first, so the call below meets one pooled and one registered
    // widget.
    controller->RemoveContext(a);
    engine::Ref<ContextUI> shown = controller->AddContext(ObjectAt({300, 200}), nullptr, "badge", true);
    controller->RemoveAllContext();
    engine.Step();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(pooled);
    EXPECT_EQ(controller->PooledCount("label"), 1u);
}

TEST_F(ContextUIControllerTest, AttacherAsksForItsWidgetWhenItStartsAndHandsItBack) {
    GameObject* unit = ObjectAt({100, 200});
    auto* attacher = unit->AddComponent<ContextUIAttacher>("label", Vec3{0, 2, 0});
    // Nothing is attached yet: the attacher asks for its widget when it starts, which happens in
    // the next step.
    EXPECT_EQ(attacher->contextUI.Get(), nullptr);
    engine.Step();
    ContextUI* label = attacher->contextUI.Get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->offset, (Vec3{0, 2, 0}));
    // The offset of 2 units is 64 pixels, so 200 becomes 264.
    EXPECT_EQ(ScreenOf(*label), (Vec2{100, 264}));
    // Attaching twice asks for the same id again, which refreshes the widget and does not register
    // another.
    attacher->AttachContextUI();
    EXPECT_EQ(controller->RegisteredCount(), 1u);

    attacher->DeattachContextUI();
    EXPECT_EQ(attacher->contextUI.Get(), nullptr);
    EXPECT_EQ(controller->PooledCount("label"), 1u);
    // The getter attaches when nothing is attached, so reading through it can change the
    // controller's state.
    EXPECT_EQ(attacher->GetAttachedContextUI<ContextUI>(), label) << "attaching again takes it from the pool";

    auto* silent = ObjectAt({1, 1})->AddComponent<ContextUIAttacher>("");
    engine.Step();
    EXPECT_EQ(silent->contextUI.Get(), nullptr) << "an empty id asks for nothing";
    auto* manual = ObjectAt({1, 1})->AddComponent<ContextUIAttacher>("badge");
    // Has to be set before the first step, because starting is what triggers the automatic attach.
    manual->AutoAttach = false;
    engine.Step();
    EXPECT_EQ(manual->contextUI.Get(), nullptr);
}

// Adds a helper for labels placed at chosen screen points and the easing share, so that shifts can
// be predicted frame by frame.
class OverlapTest : public ContextUIControllerTest {
protected:
    static constexpr float kEase = 5.0f / 60; // share of the way each 1/60 s frame

    // Placed at once, as an attacher does.
    ContextUI* Label(Vec2 screen) {
        ContextUI* widget = controller->AddContext(ObjectAt(screen), nullptr, "label", true);
        // Without this the widget would not stand at its screen point until a later update, and
        // the first overlap check would see it elsewhere.
        widget->Refresh();
        return widget;
    }
};

TEST_F(OverlapTest, TouchingRectanglesDoNotOverlap) {
    struct Case {
        const char* name;
        Vec2 second; // the first stands at (270, 480), 67.5 x 30 pixels
        bool overlaps;
    };
    // Half the size is 33.75 x 15, so the first label's right edge is at 303.75 and its top at
    // 495. A second one at x 337.5 starts exactly at that edge and does not overlap, while at
    // 336.5 it reaches one pixel in.
    const Case cases[] = {
        {"sharing the right edge", {337.5f, 480}, false},
        {"a pixel into it", {336.5f, 480}, true},
        {"sharing the top edge", {270, 510}, false},
        {"a corner on a corner", {337.5f, 510}, false},
        {"far away", {100, 100}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous row's pair, which would otherwise push the new labels.
        controller->RemoveAllContext();
        ContextUI* first = Label({270, 480});
        ContextUI* second = Label(c.second);
        engine.Step();
        EXPECT_EQ(first->overlapOffsetX != 0, c.overlaps);
        EXPECT_EQ(second->overlapOffsetX != 0, c.overlaps);
    }
}

TEST_F(OverlapTest, OverlappingWidgetsEaseApartAndBackWhenTheObstacleGoes) {
    ContextUI* left = Label({270, 480});
    ContextUI* right = Label({290, 480});
    engine.Step();
    // Left: its right edge 303.75 is 47.5 pixels into the other's left edge 256.25; it eases that way
    // by 5 x 1/60 of it.
    EXPECT_NEAR(left->overlapOffsetX, 47.5f * kEase, 1e-4f);
    EXPECT_LT(right->overlapOffsetX, 0) << "the right one moves right";
    // A positive offset shifts to the left: after one frame it is 47.5 x 5 / 60, about 3.96, and
    // the label stands near 266.04.
    EXPECT_NEAR(ScreenOf(*left).x, 270 - left->overlapOffsetX, 1e-4f);
    for (int i = 0; i < 120; ++i)
        engine.Step();
    EXPECT_GT(left->overlapOffsetX, 5);
    EXPECT_LT(right->overlapOffsetX, -5);
    engine::Rect a = left->OverlapRectCheck->WorldRect(), b = right->OverlapRectCheck->WorldRect();
    // The easing covers only a share of the distance each frame, so up to a pixel of overlap is
    // accepted.
    EXPECT_LE(a.Max().x, b.x + 1) << "pushed apart";

    // With the obstacle hidden, the shift goes back to 0 at the same rate.
    right->Container->SetActive(false);
    float before = left->overlapOffsetX;
    engine.Step();
    EXPECT_NEAR(left->overlapOffsetX, before * (1 - kEase), 1e-4f);
    // Each frame keeps 55/60 of the shift, so after 300 frames practically nothing of it is left.
    for (int i = 0; i < 300; ++i)
        engine.Step();
    EXPECT_NEAR(left->overlapOffsetX, 0, 1e-3f);
    EXPECT_NEAR(ScreenOf(*left).x, 270, 1e-3f);
}

TEST_F(OverlapTest, OnlyVisibleWidgetsThatCountForOverlapPush) {
    ContextUI* mover = Label({270, 480});
    ContextUI* ignored = Label({290, 480});
    ignored->IgnoreOverlap = true;
    // The two switches work in opposite directions: the one above stops others from avoiding this
    // widget, and this one stops it from avoiding them.
    ignored->DontOverlap = false;
    engine.Step();
    EXPECT_EQ(mover->overlapOffsetX, 0) << "others do not avoid a widget that ignores overlap";
    EXPECT_EQ(ignored->overlapOffsetX, 0) << "nor does it avoid them";

    // Makes the widget count as an obstacle again, so that the inactive rectangle is the only
    // reason left for the mover to stay put.
    ignored->IgnoreOverlap = false;
    ignored->OverlapRectCheck->GetGameObject().SetActive(false);
    engine.Step();
    EXPECT_EQ(mover->overlapOffsetX, 0) << "an obstacle without an active check rectangle";
}

} // namespace
