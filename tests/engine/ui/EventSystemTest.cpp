/*
 * Sends presses, moves and releases into a small interface and checks which object hears them. The
 * tests read one of two results: a click counter handed to MakeButton, or the log that Recorder
 * components fill in order of arrival. Sizes and offsets given to the element helpers are canvas
 * units, while pointer positions are view pixels at half that scale. Counters and the log run on
 * through a test until it resets them, so later expectations often include earlier clicks.
 */
#include "UITestScene.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

using namespace tf::engine;

namespace {

// Writes down every pointer event it gets, as "name:event".
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler {
    // Holds the caller's vector by reference, so recorders given the same one write a single
    // sequence and the order between objects can be checked too.
    explicit Recorder(std::vector<std::string>& log) : log(log) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void Note(const char* what) { log.push_back(GetGameObject().Name() + ":" + what); }
    std::vector<std::string>& log;
};

class EventSystemTest : public tf::testing::UITestScene {
protected:
    Recorder* Recorded(const std::string& name, Vec2 at, Vec2 size, Transform* parent = nullptr) {
        return Panel(name, at, size, parent)->GetGameObject().AddComponent<Recorder>(log);
    }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, PressAndReleaseOnTheSameTargetClick) {
    int clicks = 0;
    Button* button = MakeButton("ok", {}, {300, 120}, clicks);
    // The button is 150 x 60 pixels on the screen, so its right edge is 75 pixels from the centre
    // and a point 200 pixels along is well clear of it.
    Vec2 on = CentreOf(*button), off = on + Vec2{200, 0};
    struct Case {
        const char* name;
        Vec2 press, release;
        int clicks;
    };
    // The last case sits exactly on a corner, 75 and 30 pixels from the centre: the border still
    // counts as inside.
    const Case cases[] = {
        {"on and on", on, on, 1},
        {"released beside it", on, off, 0},
        {"pressed beside it", off, on, 0},
        {"edge pixel", on + Vec2{75, 30}, on + Vec2{75, 30}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        Press(c.press);
        MoveTo(c.release);
        Release(c.release);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(EventSystemTest, TapWithinOneFrameStillClicks) {
    int clicks = 0;
    Button* button = MakeButton("ok", {}, {300, 120}, clicks);
    // Both events wait in the queue for the one Step, so a press must not be lost because its
    // release is already there.
    engine.input.QueuePress(CentreOf(*button));
    engine.input.QueueRelease(CentreOf(*button));
    engine.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, FrontmostTargetTakesThePressInSiblingOrder) {
    auto* back = Recorded("back", {}, {400, 400});
    auto* front = Recorded("front", {}, {200, 200});
    Vec2 centre = CentreOf(*front);
    Tap(centre);
    // Comparing the whole log also shows that "back", which lies under the same point, hears
    // nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"front:enter", "front:down", "front:up", "front:click",
                                             "front:exit"}));

    log.clear();
    front->GetTransform().SetAsFirstSibling(); // now drawn first, under "back"
    Tap(centre);
    EXPECT_EQ(log,
              (std::vector<std::string>{"back:enter", "back:down", "back:up", "back:click", "back:exit"}));
    (void)back;
}

TEST_F(EventSystemTest, PressFindsTheHandlerAboveTheHitGraphic) {
    // The recorder is on the row alone, so a press that hits the icon or the label has to climb to
    // the parent to find a handler.
    auto* row = Recorded("row", {}, {600, 200});
    auto* icon = Panel("icon", {-200, 0}, {100, 100}, &row->GetTransform());
    auto* label =
        Element("label", {100, 0}, {300, 100}, &row->GetTransform())->GetGameObject().AddComponent<Text>();
    label->text = "caption";
    Tap(CentreOf(*icon));
    Tap(CentreOf(*label));
    EXPECT_EQ(std::count(log.begin(), log.end(), "row:click"), 2);
}

TEST_F(EventSystemTest, CoveringPanelStopsTheButtonUnderIt) {
    int clicks = 0;
    Button* button = MakeButton("under", {}, {300, 120}, clicks);
    Vec2 at = CentreOf(*button);
    // Made after the button and as large as the canvas, so it lies in front of every point of the
    // button.
    auto* cover = Panel("panel background", {}, {1080, 1920});
    cover->color = Color::Black().WithAlpha(0.6f);
    Tap(at);
    EXPECT_EQ(clicks, 0) << "the panel covers it";
    EXPECT_TRUE(events->IsPointerOverGameObject());

    auto* group = cover->GetGameObject().AddComponent<CanvasGroup>();
    // Neither of these two settings lets the pointer through; that is up to blocksRaycasts,
    // changed below.
    group->alpha = 0;
    group->interactable = false;
    Tap(at);
    EXPECT_EQ(clicks, 0) << "an invisible, locked panel still covers it";

    group->blocksRaycasts = false;
    Tap(at);
    EXPECT_EQ(clicks, 1) << "a panel that lets the pointer through";

    cover->GetGameObject().SetActive(false);
    Tap(at);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, SwitchedOffItSendsNothingAndEndsPressesWithoutAClick) {
    int clicks = 0;
    Button* button = MakeButton("ok", {}, {300, 120}, clicks);
    Vec2 at = CentreOf(*button);

    events->SetEnabled(false);
    Tap(at);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());

    events->SetEnabled(true);
    Press(at);
    EXPECT_TRUE(button->IsPressed());
    // Switching off has to end the press at once, with no Step in between, and the release that
    // follows must not become a click.
    events->SetEnabled(false);
    EXPECT_FALSE(button->IsPressed()) << "the press under way ends";
    Release(at);
    EXPECT_EQ(clicks, 0);

    // A finger that went down while it was off does nothing when it lifts after it is back on.
    Press(at);
    events->SetEnabled(true);
    // Runs a frame with the system on and the finger still down, the moment at which the old press
    // could wrongly be taken up.
    engine.Step();
    Release(at);
    EXPECT_EQ(clicks, 0);
    Tap(at);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, HandlerThatSwitchesTheSystemOffStopsTheRestOfTheFrame) {
    int clicks = 0;
    Button* first = MakeButton("first", {-300, 0}, {200, 200}, clicks);
    Button* second = MakeButton("second", {300, 0}, {200, 200}, clicks);
    first->onClick.Add([this] { events->SetEnabled(false); });
    Press(CentreOf(*first), 0);
    Press(CentreOf(*second), 1);
    // Both releases are queued before one Step, so the second is still to be handled when the
    // first button's click switches the system off.
    engine.input.QueueRelease(CentreOf(*first), 0);
    engine.input.QueueRelease(CentreOf(*second), 1);
    engine.Step();
    EXPECT_EQ(clicks, 1) << "the second finger's click came after the switch";
    EXPECT_FALSE(second->IsPressed());
}

TEST_F(EventSystemTest, MouseHoverEntersAndExitsTheObjectsItCrosses) {
    auto* outer = Recorded("outer", {}, {600, 600});
    auto* inner = Recorded("inner", {}, {200, 200}, &outer->GetTransform());
    // From the shared centre, outer reaches 150 pixels and inner 50, so 120 lies between the two
    // edges.
    MoveTo(CentreOf(*outer) + Vec2{120, 0}); // on outer only
    MoveTo(CentreOf(*inner));                // onto inner, still inside outer
    MoveTo({5, 5});                          // off both
    // Moving onto a child is no exit for its parent, so outer is left only at the end, after
    // inner.
    EXPECT_EQ(log, (std::vector<std::string>{"outer:enter", "inner:enter", "inner:exit", "outer:exit"}));
}

TEST_F(EventSystemTest, FingersAreFollowedOneByOne) {
    int left = 0, right = 0;
    Button* a = MakeButton("a", {-300, 0}, {200, 200}, left);
    Button* b = MakeButton("b", {300, 0}, {200, 200}, right);
    Press(CentreOf(*a), 0);
    Press(CentreOf(*b), 1);
    EXPECT_TRUE(a->IsPressed());
    EXPECT_TRUE(b->IsPressed());
    Release(CentreOf(*b), 1);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
    // Finger 0 pressed a and lifts over b, so a gets no click.
    Release(CentreOf(*b), 0); // finger 0 slid off its button
    EXPECT_EQ(left, 0);
}

TEST_F(EventSystemTest, MaskedOutPartsCannotBePressed) {
    auto* viewport = Element("viewport", {}, {400, 400});
    viewport->GetGameObject().AddComponent<RectMask>();
    auto* row = Recorded("row", {0, 300}, {400, 400}, &viewport->GetTransform());
    // The viewport spans 380 to 580 pixels in height and the row 530 to 730. The taps land at 570,
    // on both, and at 590, on the row alone.
    Rect view = viewport->WorldRect();
    Tap({view.Center().x, view.Max().y - 10});
    Tap({view.Center().x, view.Max().y + 10}); // on the row, above the viewport
    EXPECT_EQ(std::count(log.begin(), log.end(), "row:click"), 1);
    (void)row;
}

TEST_F(EventSystemTest, LaterRootCanvasesAndHigherSortingOrdersAreInFront) {
    auto* overlay = GameObject::Create("overlay canvas");
    auto* second = overlay->AddComponent<Canvas>();
    auto* top = Recorded("on overlay", {}, {400, 400}, &overlay->GetTransform());
    auto* below = Recorded("on main", {}, {400, 400});
    Tap(CentreOf(*below));
    // Entry 0 is the enter, so entry 1 tells who took the press.
    EXPECT_EQ(log[1], "on overlay:down");
    log.clear();
    // A higher sorting order outranks the order in which the canvases were made.
    canvas->sortingOrder = 5;
    Tap(CentreOf(*below));
    EXPECT_EQ(log[1], "on main:down");
    (void)second;
    (void)top;
}

} // namespace
