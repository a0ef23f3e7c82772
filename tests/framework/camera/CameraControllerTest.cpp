/*
 * Drives the camera controller with scripted pointers and checks the rig's position, the view size
 * and the order of the events it raises. Input is queued and takes effect when the engine steps,
 * and the scene's Press, MoveTo and Release each step one frame, so frame counts in these tests
 * include those calls. Rows of a case table share one scene, so a row has to reset the log, size
 * or switches that an earlier row changed. The tests cover taps, drags, boundaries, zoom,
 * switched-off input and tap-and-hold timing.
 */
#include "CameraTestScene.h"

#include "engine/ui/Button.h"
#include "framework/camera/InputUtils.h"

#include <algorithm>
#include <cmath>

using namespace tf::engine;
using tf::CameraBoundary;
using Strings = std::vector<std::string>;

namespace {

class CameraControllerTest : public tf::testing::CameraTestScene {
protected:
    // Searches everything raised since the log was last cleared, so a test that loops over cases
    // must clear it first or it sees the events of earlier rows.
    bool Logged(const std::string& event) const {
        return std::find(log.begin(), log.end(), event) != log.end();
    }
    // Half the view in world units.
    Vec2 HalfView() const { return {camera->orthographicSize * camera->Aspect(), camera->orthographicSize}; }
};

// Where the press lands decides the whole gesture: a finger that starts on the strip and slides to
// the open centre still neither pans, taps nor drags.
TEST_F(CameraControllerTest, PressOverTheInterfaceNeverPans) {
    struct Case {
        const char* name;
        std::vector<Vec2> path; // pointer positions after the press, the last one is the release
    };
    const Case cases[] = {
        {"released on the strip", {kOnStrip}},
        {"slid along the strip", {kOnStrip + Vec2{100, 0}, kOnStrip + Vec2{200, 20}}},
        {"slid off the strip", {kOnStrip + Vec2{0, 200}, kCentre, kCentre + Vec2{100, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Vec3 before = RigPosition();
        Press(kOnStrip);
        for (Vec2 p : c.path)
            MoveTo(p);
        // Further frames with the finger held still would expose a pan or a drag that starts late.
        engine.Step(3);
        Release(c.path.back());
        engine.Step();
        EXPECT_EQ(RigPosition(), before);
        EXPECT_FALSE(Logged("tapDown"));
        EXPECT_FALSE(Logged("tapUp"));
        EXPECT_FALSE(Logged("drag"));
        EXPECT_FALSE(controller->IsDragging());
    }
}

TEST_F(CameraControllerTest, ShortPressIsATapWithoutDrag) {
    struct Case {
        const char* name;
        Vec2 nudge; // pixels moved before the release; one pixel is under the drag threshold here
        bool sameFrame;
    };
    const Case cases[] = {
        {"still", {}, false},
        {"nudged a pixel", {1, 0}, false},
        {"nudged a pixel up", {0, -1}, false},
        {"pressed and released within a frame", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Vec3 before = RigPosition();
        if (c.sameFrame) {
            // Both events are queued before a single step, so the controller meets the press and
            // the release in the same frame and must still raise both taps in order.
            engine.input.QueuePress(kCentre);
            engine.input.QueueRelease(kCentre);
            engine.Step();
        } else {
            Press(kCentre);
            MoveTo(kCentre + c.nudge);
            Release(kCentre + c.nudge);
        }
        // Two idle frames give a late drag or dragEnd the chance to appear, and the comparison
        // with the whole log then rejects it.
        engine.Step(2);
        EXPECT_EQ(log, (Strings{"tapDown", "tapUp"}));
        EXPECT_EQ(RigPosition(), before);
    }
}

// The first move is 96 x 48 pixels, or 2 x 1 units at 48 pixels a unit, so the rig has to go to
// (-2, -1) for the pressed point to stay under the finger. The scene's 1000 x 1000 boundary is
// wide enough not to interfere.
TEST_F(CameraControllerTest, DragKeepsThePressedGroundPointUnderTheFinger) {
    const Vec2 path[] = {kCentre + Vec2{96, 48}, kCentre + Vec2{-60, 200}, {30, 900}};
    // Read before the press, while the camera still stands at its start; a later reading would
    // already include the pan.
    Vec2 pressed = GroundUnder(kCentre);
    Press(kCentre);
    for (Vec2 p : path) {
        MoveTo(p);
        engine.Step(); // the camera follows from the frame after the drag began
        Vec2 under = GroundUnder(p);
        EXPECT_NEAR(under.x, pressed.x, 1e-4f);
        EXPECT_NEAR(under.y, pressed.y, 1e-4f);
        EXPECT_TRUE(controller->IsDragging());
    }
    EXPECT_FLOAT_EQ(RigPosition().z, -10) << "panning keeps the camera's distance";
    Vec3 dropped = RigPosition();
    Release(path[2]);
    // Three moves leave a single "drag" in the log, so the event marks the beginning of a drag and
    // is not repeated for each move.
    EXPECT_EQ(log, (Strings{"tapDown", "drag"})) << "the drag ends on the frame after the release";
    engine.Step();
    EXPECT_EQ(log, (Strings{"tapDown", "drag", "dragEnd"}));
    EXPECT_FALSE(controller->IsDragging());
    EXPECT_EQ(RigPosition(), dropped);
}

TEST_F(CameraControllerTest, ControlSwitchedOffDragsWithoutMovingAndHolds) {
    controller->DisableControl(true);
    Press(kCentre);
    MoveTo(kCentre + Vec2{200, 0});
    const int held = 4;
    // The drag begins in the frame that MoveTo steps, and that frame adds no tapHold, so the count
    // equals these four frames alone.
    engine.Step(held);
    EXPECT_EQ(RigPosition(), (Vec3{0, 0, -10}));
    EXPECT_TRUE(controller->IsDragging());
    EXPECT_EQ(std::count(log.begin(), log.end(), "tapHold"), held) << "raised every frame the drag is held";
}

TEST_F(CameraControllerTest, ViewIsHeldInsideTheBoundary) {
    struct Case {
        const char* name;
        CameraBoundary boundary;
        Vec2 moveTo;
        Vec2 expected; // in terms of the half view h
        bool clamped = true;
    };
    // The view is 11.25 x 20 units; h below is half of it.
    Vec2 h = HalfView();
    // A boundary is given as centre and size, and it limits the view's edges, not its middle. For
    // {100, -50, 40, 40} the left edge is 80 and the top is -30, so a request for (0, 0) ends at
    // (85.625, -40). On an axis where the boundary is smaller than the view, such as width 6
    // against 11.25, the camera sits at the boundary's centre.
    const Case cases[] = {
        {"inside", {0, 0, 40, 40}, {3, -4}, {3, -4}},
        {"past the right and top", {0, 0, 40, 40}, {30, 25}, {20 - h.x, 20 - h.y}},
        {"past the left and bottom", {0, 0, 40, 40}, {-30, -25}, {-20 + h.x, -20 + h.y}},
        {"off centre", {100, -50, 40, 40}, {0, 0}, {80 + h.x, -30 - h.y}},
        {"narrower than the view", {3, 0, 6, 40}, {9, 2}, {3, 2}},
        {"no width or height", {7, -2, 0, 0}, {-9, 9}, {7, -2}},
        {"boundaries ignored", {0, 0, 4, 4}, {30, 25}, {30, 25}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller->worldBoundary = c.boundary;
        // Set on every row, since the controller lives on between them and would keep the last
        // row's choice.
        controller->IgnoreBoundaries(!c.clamped);
        // The depth of 123 must be dropped: the rig is expected to stay at -10 whatever z is asked
        // for.
        controller->SetPosition({c.moveTo.x, c.moveTo.y, 123});
        engine.Step();
        EXPECT_NEAR(RigPosition().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(RigPosition().y, c.expected.y, 1e-4f);
        EXPECT_FLOAT_EQ(RigPosition().z, -10);
    }
}

TEST_F(CameraControllerTest, ControlSwitchedOffLeavesTheBoundaryAloneUntilForced) {
    controller->worldBoundary = {0, 0, 40, 40};
    controller->DisableControl(true);
    controller->SetPosition({30, 0, 0});
    engine.Step();
    EXPECT_FLOAT_EQ(RigPosition().x, 30);
    // Takes effect at once, without a step, and clamps even though control is still off: 30
    // becomes 20 - 5.625 = 14.375.
    controller->ForceUpgradeCameraBoundaries();
    EXPECT_NEAR(RigPosition().x, 20 - HalfView().x, 1e-4f);
    controller->ResetPos();
    EXPECT_EQ(RigPosition(), (Vec3{0, 0, -10}));
}

TEST_F(CameraControllerTest, PinchZoomsWithinTheLimits) {
    struct Case {
        const char* name;
        float spread; // pixels the second finger moves away from the first
        float expected;
    };
    // The size changes by as many units as the fingers' distance shrinks in pixels.
    const Case cases[] = {
        {"spread", 2, 8},
        {"pinched", -3, 13},
        {"spread past the closest", 50, 5},
        {"pinched past the farthest", -100, 30},
        {"under the threshold", 0.04f, 10},
    };
    controller->disableZoom = false;
    controller->zoomBoundary = {5, 30};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Zoom adds to the current size, so each row must start again from 10 for its expected
        // value to hold.
        camera->orthographicSize = 10;
        Vec2 first{200, 480}, second{340, 480};
        Press(first, 0);
        Press(second, 1);
        MoveTo(second + Vec2{c.spread, 0}, 1);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.expected);
        Release(second + Vec2{c.spread, 0}, 1);
        Release(first, 0);
        engine.Step(2);
        EXPECT_FALSE(Logged("drag"));
        // The expected size doubles as the flag here: only the row that stays under the threshold
        // keeps 10, and its fingers still count as a tap when they lift.
        EXPECT_EQ(Logged("tapUp"), c.expected == 10) << "a pinch is no tap";
    }
}

TEST_F(CameraControllerTest, ZoomNeedsItsSwitchAndFingersOffTheInterface) {
    struct Case {
        const char* name;
        bool zoomOn;
        Vec2 first;
    };
    const Case cases[] = {
        {"zoom switched off", false, {200, 480}},
        {"a finger on the interface", true, kOnStrip},
    };
    controller->zoomBoundary = {5, 30};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller->disableZoom = !c.zoomOn;
        Press(c.first, 0);
        Press({340, 480}, 1);
        // In both rows this takes the second finger further from the first, so the size would fall
        // below 10 if zooming were allowed.
        MoveTo({360, 480}, 1);
        EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
        Release({360, 480}, 1);
        Release(c.first, 0);
    }
}

TEST_F(CameraControllerTest, WheelZoomsInWhereZoomIsAllowed) {
    struct Case {
        const char* name;
        float turn;
        Vec2 pointer;
        bool zoomOn;
    };
    const Case cases[] = {
        {"away from the player", 2, kCentre, true}, {"towards the player", -5, kCentre, true},
        {"far away", 100, kCentre, true},           {"far towards", -100, kCentre, true},
        {"over the interface", 3, kOnStrip, true},  {"zoom switched off", 3, kCentre, false},
    };
    controller->zoomBoundary = {5, 30};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller->disableZoom = !c.zoomOn;
        camera->orthographicSize = 10;
        engine.input.QueueMove(c.pointer); // the mouse hovers without a press
        engine.input.QueueScroll(c.turn);
        engine.Step();
        // A positive turn shrinks the view: 2 gives 8, -5 gives 15, and turns of 100 and -100 stop
        // at 5 and 30. With the pointer on the strip or zoom off the size stays 10.
        float expected = c.zoomOn && c.pointer == kCentre ? std::clamp(10 - c.turn, 5.0f, 30.0f) : 10;
        EXPECT_FLOAT_EQ(camera->orthographicSize, expected);
    }
}

TEST_F(CameraControllerTest, InputSwitchedOffStopsTheCameraAndTheInterface) {
    int clicks = 0;
    auto* button = strip->AddComponent<Button>();
    button->onClick.Add([&clicks] { ++clicks; });
    controller->disableZoom = false;
    controller->zoomBoundary = {5, 30};

    Press(kCentre);
    MoveTo(kCentre + Vec2{50, 50});
    engine.Step();
    ASSERT_TRUE(controller->IsDragging());
    Vec3 held = RigPosition();
    // One call has to reach both sides, the controller's own flag and the event system, and it
    // comes in the middle of a drag to show that the drag is abandoned.
    tf::Utils::SetInputState(false);
    EXPECT_TRUE(controller->disableInputs);
    EXPECT_FALSE(events->IsEnabled());
    MoveTo(kCentre + Vec2{-150, 100});
    Release(kCentre + Vec2{-150, 100});
    // Drops what the first drag raised, so the log shows only what happens while input is off.
    log.clear();
    Press(kCentre);
    MoveTo(kCentre + Vec2{100, 0});
    // Only queued here; the step inside the following Release delivers it.
    engine.input.QueueScroll(3);
    Release(kCentre + Vec2{100, 0});
    Press(kOnStrip);
    Release(kOnStrip);
    engine.Step(2);
    EXPECT_EQ(RigPosition(), held);
    EXPECT_FALSE(controller->IsDragging());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(clicks, 0);

    tf::Utils::SetInputState(true);
    Press(kCentre);
    Release(kCentre);
    Press(kOnStrip);
    Release(kOnStrip);
    // The exact log also shows that the abandoned drag leaves no late dragEnd behind once input is
    // back, and that the press on the strip raises nothing on the camera's side.
    EXPECT_EQ(log, (Strings{"tapDown", "tapUp"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(CameraControllerTest, HoldAfterAPressOnTheInterfaceWaitsForATap) {
    // Without a press point of its own a held finger repeats tap-and-hold, but only timed from a tap.
    Press(kOnStrip);
    MoveTo(kCentre);
    engine.Step(30);
    Release(kCentre);
    // Half a second of holding raises nothing because no tap has happened yet in this test to time
    // it from.
    EXPECT_TRUE(log.empty());

    Press(kCentre);
    Release(kCentre);
    log.clear();
    Press(kOnStrip);
    MoveTo(kCentre);
    const int held = 29;
    engine.Step(held);
    Release(kCentre);
    // Timed from the tap, which came three frames before the hold and its steps.
    float sinceTap = (held + 3) / 60.0f;
    // (29 + 3) / 60 is about 0.533 s, and the cast drops the unfinished delay, so only whole
    // delays are counted.
    EXPECT_EQ(std::count(log.begin(), log.end(), "tapHold"),
              static_cast<int>(sinceTap / controller->TapAndHoldDelay));
    EXPECT_FALSE(Logged("tapUp"));
}

TEST_F(CameraControllerTest, ForgottenTapTimeHoldsTapAndHoldBack) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture and get the
        // controller as an argument.
        void (*forget)(tf::CameraController&);
    };
    const Case cases[] = {
        {"reset", [](tf::CameraController& c) { c.ResetTapAndHold(); }},
        {"inputs switched off and on",
         [](tf::CameraController& c) {
             c.SetDisableInputs(true);
             c.SetDisableInputs(false);
         }},
        {"the input switch",
         [](tf::CameraController&) {
             tf::Utils::SetInputState(false);
             tf::Utils::SetInputState(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Press(kCentre);
        Release(kCentre);
        c.forget(*controller);
        // Cleared after the tap and the reset, so that an empty log at the end speaks for the hold
        // alone.
        log.clear();
        Press(kOnStrip);
        MoveTo(kCentre);
        engine.Step(30);
        Release(kCentre);
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(CameraControllerTest, LookAtTurnsTheCameraTowardsThePoint) {
    // From the camera's place at (0, 0, -10) these lie straight ahead, exactly to the side, below
    // and ahead, and off both axes.
    const Vec3 points[] = {{0, 0, 5}, {10, 0, -10}, {0, -20, 0}, {3, 4, 12}};
    for (Vec3 p : points) {
        // The sum serves only as a label in failure output; it differs for each point: 5, 0, -20
        // and 19.
        SCOPED_TRACE(p.x + p.y + p.z);
        controller->SetLookAt(p);
        Vec3 wanted = (p - camera->GetTransform().Position()).Normalized();
        Vec3 forward = camera->GetTransform().Forward();
        EXPECT_NEAR(forward.x, wanted.x, 1e-5f);
        EXPECT_NEAR(forward.y, wanted.y, 1e-5f);
        EXPECT_NEAR(forward.z, wanted.z, 1e-5f);
    }
}

} // namespace
