/*
 * Drives buttons, toggles, sliders and a scroll view with scripted pointer events on a headless
 * screen, then checks their state, looks and callbacks. Press, MoveTo and Release each queue one
 * event and step the engine one frame, so the event has been handled when the next expectation
 * runs. Pointer positions are view pixels, while element sizes and scroll positions are canvas
 * units, two to the pixel. The scroll view tests add a laid-out list of clickable rows to the same
 * scene.
 */
#include "UITestScene.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <vector>

using namespace tf::engine;

namespace {

class WidgetsTest : public tf::testing::UITestScene {};

TEST_F(WidgetsTest, ButtonShowsTheLookOfItsState) {
    int clicks = 0;
    Button* button = MakeButton("ok", {}, {300, 120}, clicks);
    button->colors.pressed = Color::Hex(0x808080);
    button->colors.disabled = Color::Hex(0x404040, 0.5f);
    auto* image = button->GetComponent<Image>();
    // Read once and used throughout: the group that later becomes the parent is centred on the
    // same spot, so the button stays under this pixel.
    Vec2 at = CentreOf(*button);

    engine.Step();
    EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
    EXPECT_EQ(image->tint, button->colors.normal);
    MoveTo(at);
    EXPECT_EQ(button->CurrentState(), SelectionState::Highlighted);
    Press(at);
    EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(image->tint, button->colors.pressed);
    Release(at);
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    engine.Step();
    EXPECT_EQ(image->tint, button->colors.disabled);
    Tap(at);
    EXPECT_EQ(clicks, 1) << "a disabled button takes no click";

    button->interactable = true;
    // The button's own flag is true again by now, so a Disabled state below can come only from the
    // group.
    auto* group = Element("group", {}, {1080, 1920})->GetGameObject().AddComponent<CanvasGroup>();
    button->GetTransform().SetParent(&group->GetTransform(), true);
    group->interactable = false;
    engine.Step();
    EXPECT_EQ(button->CurrentState(), SelectionState::Disabled) << "locked by the group above it";
    Tap(at);
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    // No separate step after unlocking: the frames that Tap itself runs must be enough for the
    // button to notice the change.
    Tap(at);
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, ButtonTellsWhenThePointerComesOntoIt) {
    int clicks = 0, hovers = 0;
    Button* button = MakeButton("ok", {}, {300, 120}, clicks);
    button->onPointerEnter.Add([&] { ++hovers; });
    MoveTo(CentreOf(*button));
    // The button is 150 pixels wide, 75 to each side of its centre, so a move of 10 pixels stays
    // on it and raises no second enter.
    MoveTo(CentreOf(*button) + Vec2{10, 0});
    EXPECT_EQ(hovers, 1);
    // The pointer has to leave the button first, or coming back would not count as an enter.
    MoveTo({5, 5});
    Tap(CentreOf(*button)); // a touch comes onto it as it presses
    EXPECT_EQ(hovers, 2);
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
    auto* box = Panel("switch", {}, {120, 120});
    auto* check = Panel("check", {}, {80, 80}, &box->GetTransform());
    auto* toggle = box->GetGameObject().AddComponent<Toggle>();
    toggle->graphic = check;
    std::vector<bool> changes;
    toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });

    // Starts from off without a report, so the recorded changes begin with the first tap.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->GetGameObject().ActiveSelf());
    Tap(CentreOf(*box));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->GetGameObject().ActiveSelf());
    Tap(CentreOf(*box));
    toggle->SetIsOn(false); // already off: no change to report
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(WidgetsTest, SliderTakesItsValueFromThePointerWithinItsRange) {
    auto* track = Panel("track", {}, {800, 60});
    auto* fill = Element("fill", {}, {0, 0}, &track->GetTransform());
    // The fill spans the track through its anchors, so the slider can show a share by moving
    // anchorMax.x alone.
    fill->Stretch();
    auto* slider = track->GetGameObject().AddComponent<Slider>();
    slider->fillRect = fill;
    std::vector<float> values;
    slider->onValueChanged.Add([&](float v) { values.push_back(v); });
    Rect area = track->GetRectTransform().WorldRect();
    // The track is 400 pixels wide and starts at x = 70, so a share of 0.25 is x = 170 and 1.5 is
    // x = 670, beyond the right end.
    auto at = [&](float share) { return Vec2{area.x + area.width * share, area.Center().y}; };

    Press(at(0.25f));
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
    MoveTo(at(0.6f));
    EXPECT_FLOAT_EQ(slider->Value(), 0.6f);
    MoveTo(at(1.5f)); // dragged past the end
    Release(at(1.5f));
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    // The press and the two moves report 0.25, 0.6 and 1; the release at the same place changes
    // nothing and adds no fourth entry.
    EXPECT_EQ(values.size(), 3u);

    slider->wholeNumbers = true;
    slider->maxValue = 10;
    // A share of 0.33 on the range 0 to 10 is 3.3, which whole numbers turn into 3.
    Tap(at(0.33f));
    EXPECT_FLOAT_EQ(slider->Value(), 3);

    // A progress bar: set by code, held within its range, deaf to the pointer.
    slider->interactable = false;
    // interactable shuts out the pointer, not code: 42 is cut to maxValue, 10, and the normalised
    // value is 10 / 10 = 1.
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1);
    Tap(at(0.5f));
    EXPECT_FLOAT_EQ(slider->Value(), 10);
}

class ScrollViewTest : public WidgetsTest {
protected:
    // A 600-unit viewport over a list of ten 150-unit rows laid out from the top.
    void SetUp() override {
        auto* view = Panel("viewport", {}, {600, 600});
        view->color = Color::Hex(0x2A3242);
        view->GetGameObject().AddComponent<RectMask>();
        scroll = view->GetGameObject().AddComponent<ScrollView>();
        content = Element("content", {}, {600, 0}, &view->GetTransform());
        // Anchored and pivoted at the top edge, the content grows downwards, and an anchored y of
        // 0 puts the first row at the top of the viewport.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 0};
        content->SetAnchoredPosition({});
        auto* layout = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
        layout->fitToChildren = true;
        for (int i = 0; i < 10; ++i)
            rows.push_back(MakeButton("row", {}, {600, 150}, clicks, &content->GetTransform()));
        scroll->content = content;
        // Runs a frame with all the rows in place, so that a test starts from an updated layout.
        engine.Step();
        viewport = view->GetRectTransform().WorldRect();
    }

    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Button*> rows;
    Rect viewport;
    // Shared by the ten rows, so it tells that a row was clicked but not which one.
    int clicks = 0;
};

TEST_F(ScrollViewTest, DraggingScrollsTheContentInsteadOfClickingARow) {
    Vec2 start = viewport.Center();
    Press(start);
    MoveTo(start + Vec2{0, 40});
    MoveTo(start + Vec2{30, 100}); // 100 pixels up: 200 canvas units, sideways ignored
    Release(start + Vec2{30, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(content->AnchoredPosition(), (Vec2{0, 200}));
    EXPECT_FALSE(rows[0]->IsPressed());
    // The list now stands at 200, so the viewport's centre is 200 + 300 = 500 units down it,
    // inside the fourth row (450 to 600).
    Tap(viewport.Center());
    EXPECT_EQ(clicks, 1) << "a tap without a drag still clicks the row under it";
}

TEST_F(ScrollViewTest, ContentStaysCoveringTheViewport) {
    // 1500 units of rows in a 600-unit view: from 0 (top row at the top) to 900.
    struct Case {
        float set, expected;
    };
    for (const auto& c : {Case{-300, 0}, Case{450, 450}, Case{5000, 900}}) {
        scroll->SetContentPosition({0, c.set});
        EXPECT_NEAR(scroll->ContentPosition().y, c.expected, 1e-3f) << c.set;
    }
    // The last case left the content at its end, 900. The pointer is moved over the viewport so
    // that the wheel acts on this view.
    engine.input.QueueMove(viewport.Center());
    engine.input.QueueScroll(2); // the wheel up: back towards the top
    engine.Step();
    EXPECT_NEAR(scroll->ContentPosition().y, 900 - 2 * scroll->scrollSensitivity, 1e-3f);
}

} // namespace
