/*
 * Drives taps and drags through the camera test scene and checks who reacts to them: the
 * selection, the dragged object or the camera. The fixture places two boxes, turns world points
 * into screen points and writes the selection's events into the same log as the taps, so a test
 * can compare their order. A drag that starts on a draggable object moves that object and holds
 * the camera still; over any other object it moves the camera.
 */
#include "framework/selection/InputSelection.h"

#include "engine/physics/BoxCollider.h"
#include "framework/camera/ICameraHighlight.h"
#include "tests/framework/camera/CameraTestScene.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

using engine::Vec2;
using engine::Vec3;

// Holds the screen while told to.
class FakeHighlight : public engine::Component, public ICameraHighlight {
public:
    bool animating = false;
    // The tests flip the flag directly, so the selection sees a busy screen without a real camera
    // flight.
    bool IsAnimating() const override { return animating; }
    void AddBlocker(const void*) override {}
    void RemoveBlocker(const void*) override {}
};

// Two boxes on the ground of the camera scene, one draggable and one not; the selection's and the
// objects' events are written down.
class InputSelectionTest : public testing::CameraTestScene {
protected:
    InputSelectionTest() {
        selection = engine::GameObject::Create("InputSelection")->AddComponent<InputSelection>();
        draggable = Box("Draggable", {2, 0, 0}, true);
        fixed = Box("Fixed", {-2, 0, 0}, false);
        selection->onSelect.Add([this](InputSelectable* s) { log.push_back("select " + Name(s)); });
        selection->onDeSelect.Add([this](InputSelectable* s) { log.push_back("deselect " + Name(s)); });
        selection->onDragStart.Add([this](InputSelectable* s) { log.push_back("dragStart " + Name(s)); });
        selection->onDragEnd.Add([this](InputSelectable* s) { log.push_back("dragEnd " + Name(s)); });
        // One frame lets the new components start; whatever was logged until then is dropped so
        // that each test begins with an empty log.
        engine.Step();
        log.clear();
    }

    InputSelectable* Box(const char* name, Vec3 at, bool canDrag) {
        auto* object = engine::GameObject::Create(name);
        object->GetTransform().SetPosition(at);
        object->AddComponent<engine::BoxCollider>();
        auto* selectable = object->AddComponent<InputSelectable>();
        selectable->CanDrag = canDrag;
        selectable->OnSelectSFX.clear();
        return selectable;
    }
    static std::string Name(InputSelectable* s) { return s ? s->GetGameObject().Name() : "none"; }
    // Ignores z and assumes the camera is still at its starting position, so a point computed
    // after the camera has moved would miss its object.
    static Vec2 ScreenOf(Vec3 world) { return kCentre + Vec2{world.x, world.y} * kPixelsPerUnit; }
    void Tap(Vec2 p) {
        Press(p);
        Release(p);
    }
    // Leaves the pointer pressed so that a test can look at the drag while it lasts. The way is
    // split into four moves: {0, 96} passes through 24, 48, 72 and 96 pixels.
    void DragFrom(Vec2 from, Vec2 by) {
        Press(from);
        for (int i = 1; i <= 4; ++i)
            MoveTo(from + by * (static_cast<float>(i) / 4));
    }

    InputSelection* selection = nullptr;
    InputSelectable* draggable = nullptr;
    InputSelectable* fixed = nullptr;
};

TEST_F(InputSelectionTest, ATapSelectsAgainWithoutDeselectingAndAnEmptySpotClears) {
    Tap(ScreenOf({2, 0, 0}));
    // The second tap on the same object raises select again with no deselect in between; only a
    // change of object, or an empty spot, deselects.
    Tap(ScreenOf({2, 0, 0}));
    EXPECT_EQ(selection->CurrentSelection(), draggable);
    Tap(ScreenOf({-2, 0, 0}));
    EXPECT_EQ(selection->CurrentSelection(), fixed);
    Tap(ScreenOf({0, 5, 0}));
    EXPECT_EQ(selection->CurrentSelection(), nullptr);
    // Five taps give only four tapDown entries, because this one lands on the interface and is not
    // passed on.
    Tap(kOnStrip);
    const std::vector<std::string> expected{"tapDown",          "select Draggable", "tapDown",
                                            "select Draggable", "tapDown",          "deselect Draggable",
                                            "select Fixed",     "tapDown",          "deselect Fixed"};
    std::vector<std::string> seen;
    // The tapUp entries are left out, so the comparison covers only the order of tapDown, deselect
    // and select.
    for (const auto& entry : log)
        if (entry != "tapUp") seen.push_back(entry);
    EXPECT_EQ(seen, expected) << "the interface strip reaches nothing";
}

// Hit by the pointer's ray, but never ready to be selected.
class Refusing : public InputSelectable {
public:
    // The collider stays on, so the ray still finds the object; this differs from
    // SetSelect(false), which takes it out of the ray's way.
    bool CanSelect() const override { return false; }
};

TEST_F(InputSelectionTest, AnObjectThatCannotBeSelectedLeavesTheSelectionAlone) {
    auto* refusing = engine::GameObject::Create("Refusing");
    refusing->GetTransform().SetPosition({0, -3, 0});
    refusing->AddComponent<engine::BoxCollider>();
    refusing->AddComponent<Refusing>();
    Tap(ScreenOf({2, 0, 0}));
    // A refused hit is not an empty spot: the earlier selection stays, where a tap on nothing
    // would have cleared it.
    Tap(ScreenOf({0, -3, 0}));
    EXPECT_EQ(selection->CurrentSelection(), draggable);

    fixed->SetSelect(false);
    EXPECT_FALSE(fixed->Collider->IsEnabled()) << "its collider goes off with it";
    Tap(ScreenOf({-2, 0, 0}));
    EXPECT_EQ(selection->CurrentSelection(), nullptr) << "nothing is hit there now: an empty spot";
}

TEST_F(InputSelectionTest, TheDraggedObjectFloatsOneUnitAboveTheGroundUnderThePointer) {
    // Selects the object first, so that the drag has a selection to clear.
    Tap(ScreenOf({2, 0, 0}));
    DragFrom(ScreenOf({2, 0, 0}), {0, 96});
    EXPECT_EQ(selection->CurrentDrag(), draggable);
    EXPECT_EQ(selection->CurrentSelection(), nullptr) << "a drag clears the selection";
    EXPECT_TRUE(controller->disableControl);
    Vec3 at = draggable->GetTransform().Position();
    EXPECT_NEAR(at.x, 2, 1e-4f);
    // The 96 pixels of the drag are two world units, so y goes from 0 to 2, while x stays with the
    // pointer.
    EXPECT_NEAR(at.y, 2, 1e-4f);
    EXPECT_NEAR(at.z, -1, 1e-4f) << "towards the camera";
    EXPECT_EQ(RigPosition(), Vec3(0, 0, -10)) << "the camera stands still";

    Release(ScreenOf({2, 2, 0}));
    // The end of the drag is checked after a further frame, once the release has been worked
    // through.
    engine.Step();
    EXPECT_EQ(selection->CurrentDrag(), nullptr);
    EXPECT_FALSE(controller->disableControl);
    EXPECT_NE(std::find(log.begin(), log.end(), "dragEnd Draggable"), log.end());
}

TEST_F(InputSelectionTest, ADragOverAnObjectThatCannotBeDraggedMovesTheCamera) {
    DragFrom(ScreenOf({-2, 0, 0}), {0, 96});
    EXPECT_EQ(selection->CurrentDrag(), nullptr);
    EXPECT_FALSE(controller->disableControl);
    // With CanDrag off the gesture falls through to the camera: the rig leaves its start and the
    // box keeps its place.
    EXPECT_NE(RigPosition(), Vec3(0, 0, -10));
    EXPECT_EQ(fixed->GetTransform().Position(), Vec3(-2, 0, 0));
}

TEST_F(InputSelectionTest, TheCameraHighlightEndsADragAtOnce) {
    auto* highlight = engine::GameObject::Create("Highlight")->AddComponent<FakeHighlight>();
    DragFrom(ScreenOf({2, 0, 0}), {0, 96});
    ASSERT_EQ(selection->CurrentDrag(), draggable);
    highlight->animating = true;
    // The pointer is still down here, so it is the highlight and not a release that ends the drag,
    // within a single frame.
    engine.Step();
    EXPECT_EQ(selection->CurrentDrag(), nullptr);
    EXPECT_EQ(log.back(), "dragEnd Draggable");
}

} // namespace
} // namespace tf
