/*
 * Checks where floating texts appear, how they animate and when they go, and how the out-of-view
 * widget guides the player to objects beyond the screen. Both fixtures build on the shared
 * headless scene of 540 x 960 pixels, 32 pixels a unit and 60 frames a second, and add one widget
 * template with its own config. Tests create widgets through the display helpers or the
 * controller, step a counted number of frames and read the transforms and active flags. Positions
 * and switches are read after a step where the widget has to work them out for itself.
 */
#include "ContextUITestScene.h"

#include "framework/contextui/FloatingText.h"
#include "framework/contextui/FloatingTextContextUI.h"
#include "framework/contextui/OutOfViewContextUI.h"
#include "framework/tutorial/CameraHighlightController.h"

using namespace tf;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

class FloatingContextUITest : public tf::testing::ContextUITestScene {
protected:
    // The base scene is complete by now, so its engine and its templates can be used. The template
    // wraps the normal floating text and sets its animation time to zero before anyone receives
    // it. The scene's own ids are still used by the tests after this second config is initialised,
    // so its map has to add to the first one and not replace it.
    FloatingContextUITest() {
        engine.templates.Register("still_text", [this] {
            GameObject* root = engine.templates.Instantiate(ContextUITemplates::kFloatingText);
            root->GetComponent<FloatingTextContextUI>()->AnimationTime = 0;
            return root;
        });
        auto config = std::make_shared<ContextUIConfig>();
        config->map = {{"still_text", "still_text"}};
        config->Initialize();
    }
};

TEST_F(FloatingContextUITest, TextsShowWhereTheyAreAskedForWithTheirText) {
    struct Case {
        const char* name;
        FloatingTextContextUI* widget;
        const char* text;
        Vec2 screen;
        const engine::GameObject* container;
    };
    // The widgets are made while the table is filled, from top to bottom, so all four exist before
    // the first check and the "+1.5M" request is the last one recorded. World texts are expected
    // at 270 + 32x, 480 + 32y: {2, -3} gives {334, 384}. Overlay texts take no position and land
    // in the middle, under the parent whose children are drawn last.
    const Case cases[] = {
        {"message",
         Utils::DisplayFloatingText("Not enough!", {2, -3, 0}, ContextUITemplates::kFloatingText),
         "Not enough!",
         {270 + 64, 480 - 96},
         controller->ParentFirstSiblings.Get()},
        {"soft currency",
         Utils::DisplaySCFloatingText(1234, {0, 1, 0}, ContextUITemplates::kFloatingTextHP),
         "+1.23K",
         {270, 480 + 32},
         controller->ParentFirstSiblings.Get()},
        {"overlay",
         Utils::DisplayOverlayFloatingText("Arena Completed!", ContextUITemplates::kFloatingText),
         "Arena Completed!",
         {270, 480},
         controller->ParentLastSiblings.Get()},
        {"overlay soft currency",
         Utils::DisplayOverlaySCFloatingText(1500000, ContextUITemplates::kFloatingText),
         "+1.5M",
         {270, 480},
         controller->ParentLastSiblings.Get()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.widget, nullptr);
        EXPECT_EQ(c.widget->text->text, c.text);
        EXPECT_NEAR(c.widget->GetTransform().Position().x, c.screen.x, 1e-3f);
        EXPECT_NEAR(c.widget->GetTransform().Position().y, c.screen.y, 1e-3f);
        EXPECT_EQ(&c.widget->GetTransform().Parent()->GetGameObject(), c.container);
    }
    EXPECT_EQ(controller->RegisteredCount(), 0u) << "floating widgets belong to no object";
    // A lower bound, so requests recorded before this test do no harm.
    ASSERT_GE(Utils::FloatingTextRequests().size(), 4u);
    EXPECT_EQ(Utils::FloatingTextRequests().back().text, "+1.5M");
}

TEST_F(FloatingContextUITest, TextWithoutAnimationStaysStillUntilItsTimeIsUp) {
    auto* widget = Utils::DisplayFloatingText("+13", {1, 1, 0}, "still_text");
    ASSERT_NE(widget, nullptr);
    // The reference turns false once the widget is destroyed, which lets the test ask about its
    // end without touching the raw pointer.
    engine::Ref<FloatingTextContextUI> alive(widget);
    Vec3 at = widget->GetTransform().Position();
    float lifetime = widget->DestroyAfter;
    // The checks lie two frames either side of the end, to allow for rounding. A lifetime of 2 s
    // gives 120 frames: still there after 118, gone after 122.
    int frames = static_cast<int>(lifetime * 60);
    engine.Step(frames - 2);
    ASSERT_TRUE(alive);
    EXPECT_EQ(widget->GetTransform().LocalScale(), Vec3::One());
    EXPECT_EQ(widget->GetTransform().Position(), at);
    EXPECT_EQ(widget->GetTransform().LocalRotation(), engine::Quat::Identity());
    engine.Step(4);
    EXPECT_FALSE(alive) << "destroyed after " << lifetime << " s";
    // An empty pool shows that the widget was really destroyed and not put aside for reuse.
    EXPECT_EQ(controller->PooledCount("still_text"), 0u);
}

TEST_F(FloatingContextUITest, AnimatedTextGrowsInDriftsAndShrinksAway) {
    auto* widget = Utils::DisplayFloatingText("Not enough!", {0, 0, 0}, ContextUITemplates::kFloatingText);
    ASSERT_NE(widget, nullptr);
    engine::Ref<FloatingTextContextUI> alive(widget);
    float t = widget->AnimationTime;
    Vec3 start = widget->GetTransform().LocalPosition();
    engine.Step();
    EXPECT_LT(widget->GetTransform().LocalScale().x, 0.5f) << "grows in from nothing";
    // One frame more than the time T, so that growing in is over and the scale has settled at 1.
    engine.Step(static_cast<int>(t * 60) + 1);
    EXPECT_NEAR(widget->GetTransform().LocalScale().x, 1, 0.05f);
    Vec3 moved = widget->GetTransform().LocalPosition() - start;
    // The drift is bounded to 200 sideways in either direction and 100 upwards, in the local units
    // of the parent.
    EXPECT_LE(std::abs(moved.x), 200.0f);
    EXPECT_LE(moved.y, 100.0f);
    // Together with the steps before, this comes to 3.5 T and a few frames: for T = 1 s, 1 + 61 +
    // 152 = 214 frames. The text has shrunk to nothing by then but must still exist, so its
    // lifetime has to outlast the animation.
    engine.Step(static_cast<int>(2.5f * t * 60) + 2);
    EXPECT_NEAR(widget->GetTransform().LocalScale().x, 0, 0.02f) << "gone small after T, a pause and T";
    EXPECT_TRUE(alive);
}

class OutOfViewTest : public tf::testing::ContextUITestScene {
protected:
    // Container and indicator are siblings, so one can be hidden without the other. The arrow is a
    // child of the indicator: it moves along with it but turns by itself.
    OutOfViewTest() {
        engine.templates.Register("pointer", [] {
            auto* root = GameObject::Create("pointer");
            root->AddComponent<engine::RectTransform>()->sizeDelta = {100, 40};
            auto* widget = root->AddComponent<OutOfViewContextUI>();
            widget->Container = &UIBuilder::Stretched("Container", root->GetTransform())->GetGameObject();
            auto* edge = UIBuilder::Element("Indicator", root->GetTransform(), {0.5f, 0.5f}, {60, 60});
            widget->OutOfIndicatorPos = &edge->GetGameObject();
            widget->OutOfIndicatorRot =
                &UIBuilder::Element("Arrow", edge->GetTransform(), {0.5f, 0.5f}, {60, 60})->GetGameObject();
            return root;
        });
        auto config = std::make_shared<ContextUIConfig>();
        config->map = {{"pointer", "pointer"}};
        config->Initialize();
    }
};

// Half the width is 15 * 540 / 960 = 8.4375 units. An object exactly on the border counts as out
// of view, which the second and third cases pin down.
TEST_F(OutOfViewTest, IndicatorShowsAtTheEdgeForObjectsOutOfViewBorderIncluded) {
    // The view is 16.875 x 30 units around the origin.
    const float halfWidth = 15 * 540.0f / 960;
    struct Case {
        const char* name;
        Vec3 at;
        bool indicator;
    };
    const Case cases[] = {
        {"in view", {2, 3, 0}, false},
        {"on the right border", {halfWidth, 0, 0}, true},
        {"on the bottom border", {0, -15, 0}, true},
        {"far left", {-40, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* target = GameObject::Create("target");
        target->GetTransform().SetPosition(c.at);
        auto* widget = controller->AddContext<OutOfViewContextUI>(target, nullptr, "pointer", true);
        ASSERT_NE(widget, nullptr);
        EXPECT_FALSE(widget->OutOfIndicatorPos->ActiveSelf()) << "hidden when set up";
        engine.Step();
        EXPECT_EQ(widget->OutOfIndicatorPos->ActiveSelf(), c.indicator);
        if (c.indicator) {
            // The indicator has to stay strictly inside the screen, however far away the object
            // is.
            Vec3 edge = widget->OutOfIndicatorPos->GetTransform().Position();
            EXPECT_GT(edge.x, 0);
            EXPECT_LT(edge.x, 540);
            EXPECT_GT(edge.y, 0);
            EXPECT_LT(edge.y, 960);
            // Towards the object from the middle of the screen.
            EXPECT_GE((edge.x - 270) * c.at.x, 0);
            // A product that is not negative means that both lie on the same side of the centre.
            // An object at 0 on this axis passes with whatever position the indicator has.
            EXPECT_GE((edge.y - 480) * c.at.y, 0);
        }
        // Takes the widget off the target, so that the next case starts without it.
        controller->RemoveContext(target);
    }
}

TEST_F(OutOfViewTest, ArrowPointsFromTheEdgeToTheWidget) {
    auto* target = GameObject::Create("target");
    target->GetTransform().SetPosition({-40, 0, 0});
    auto* widget = controller->AddContext<OutOfViewContextUI>(target, nullptr, "pointer", true);
    engine.Step();
    // The widget lies far left of its indicator: the arrow turns round to 180 degrees.
    float angle = widget->OutOfIndicatorRot->GetTransform().LocalEulerAngles().z;
    // Half a turn may be reported as 180 or as -180; adding 360 and taking the remainder brings
    // both to 180.
    EXPECT_NEAR(std::fmod(angle + 360, 360), 180, 0.5f);
}

TEST_F(OutOfViewTest, TheWidgetHidesWhileTheCameraHighlightHasTheScreen) {
    auto* target = GameObject::Create("target");
    target->GetTransform().SetPosition({-40, 0, 0});
    auto* widget = controller->AddContext<OutOfViewContextUI>(target, nullptr, "pointer", true);
    engine.Step();
    ASSERT_TRUE(widget->Container->ActiveSelf()) << "shown without a highlight";
    auto* highlight = GameObject::Create("highlight")->AddComponent<CameraHighlightController>();
    // The address identifies the blocker and the value plays no part, so removing it needs the
    // same variable that was added.
    const int token = 0;
    highlight->AddBlocker(&token);
    // The widget looks at the highlight while frames run, so each change needs a step before it
    // can be seen.
    engine.Step();
    EXPECT_FALSE(widget->Container->ActiveSelf());
    EXPECT_FALSE(widget->OutOfIndicatorPos->ActiveSelf());
    highlight->RemoveBlocker(&token);
    engine.Step();
    EXPECT_TRUE(widget->Container->ActiveSelf());
}

} // namespace
