/*
 * Checks a button that clicks again and again while it is held and once more when it is released,
 * by stepping a headless engine frame by frame and counting clicks. Press and Release each step
 * one frame, and the frame time can be changed, so expected counts follow from frames, frame time
 * and delay. Colour checks cover the flash between repeats, and further tests cover a button that
 * is disabled before or during a press.
 */
#include "framework/camera/TapAndHoldButton.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace tf::engine;
using tf::TapAndHoldButton;

namespace {

// A tap-and-hold button in the middle of a headless 540 x 960 screen, counting its clicks.
class TapAndHoldButtonTest : public ::testing::Test {
protected:
    TapAndHoldButtonTest() {
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto* object = GameObject::Create("Stepper");
        object->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {300, 120});
        object->GetTransform().SetParent(&canvas->GetTransform(), false);
        image = object->AddComponent<Image>();
        button = object->AddComponent<TapAndHoldButton>();
        button->onClick.Add([this] { ++clicks; });
        // The interface needs a frame before the first press, so that the button is laid out under
        // kOn.
        engine.Step();
    }

    void SetFrameTime(double seconds) {
        static_cast<HeadlessBackend&>(engine.GetBackend()).SetFrameTime(seconds);
    }
    void Press() {
        engine.input.QueuePress(kOn);
        engine.Step();
    }
    void Release() {
        engine.input.QueueRelease(kOn);
        engine.Step();
    }
    // Pressed for the given number of frames, counting the press, then released.
    void Hold(int frames) {
        Press();
        // Press has already stepped the first frame, hence one fewer here.
        engine.Step(frames - 1);
        Release();
    }

    static constexpr Vec2 kOn{270, 480};
    Engine engine{std::make_unique<HeadlessBackend>(1.0 / 60.0, Vec2{540, 960})};
    Image* image = nullptr;
    TapAndHoldButton* button = nullptr;
    int clicks = 0;
};

TEST_F(TapAndHoldButtonTest, HeldItRepeatsEveryDelayAndClicksOnRelease) {
    struct Case {
        const char* name;
        float delay;
        double frameTime;
        int frames;
    };
    const Case cases[] = {
        {"half a second with the default delay", 0.15f, 1.0 / 60, 30},
        {"shorter than the delay", 0.15f, 1.0 / 60, 5},
        // 1/64 s frames count a 0.25 s delay down to exactly zero.
        {"timer landing on zero", 0.25f, 1.0 / 64, 56},
        {"a long hold", 0.4f, 1.0 / 60, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetFrameTime(c.frameTime);
        button->TapAndHoldDelay = c.delay;
        clicks = 0;
        Hold(c.frames);
        // The cast keeps whole delays only, and the release adds one click: 30 frames of 1/60 s
        // hold 3.33 delays of 0.15 s, so 3 + 1 = 4. The row with 5 frames has no repeat and clicks
        // just once.
        int repeats = static_cast<int>(c.frames * c.frameTime / c.delay);
        EXPECT_EQ(clicks, repeats + 1);
    }
}

TEST_F(TapAndHoldButtonTest, FlashesTheNormalLookBetweenRepeats) {
    Press();
    EXPECT_EQ(image->tint, button->colors.pressed);
    while (clicks == 0)
        engine.Step();
    EXPECT_EQ(image->tint, button->colors.normal);
    // Seven frames are about 0.117 s, long enough for the flash to end but short of the next
    // repeat at the default 0.15 s delay.
    engine.Step(7); // 0.1 s
    EXPECT_EQ(image->tint, button->colors.pressed);
    Release();
    EXPECT_EQ(image->tint, button->colors.normal);
}

TEST_F(TapAndHoldButtonTest, StopsRepeatingWhenItCannotBeUsed) {
    struct Case {
        const char* name;
        void (*stop)(TapAndHoldButton&);
        void (*restore)(TapAndHoldButton&);
    };
    // Each row undoes its own change, because the same button is used for the next one.
    const Case cases[] = {
        {"made not interactable", [](TapAndHoldButton& b) { b.interactable = false; },
         [](TapAndHoldButton& b) { b.interactable = true; }},
        {"switched off", [](TapAndHoldButton& b) { b.SetEnabled(false); },
         [](TapAndHoldButton& b) { b.SetEnabled(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        Press();
        c.stop(*button);
        engine.Step(30);
        c.restore(*button);
        engine.Step(30);
        EXPECT_EQ(clicks, 0) << "a press that was stopped does not resume";
        Release();
        // Reset after the abandoned press is released, so that only the new hold is counted: 12
        // frames are 0.2 s, which gives one repeat and the release click.
        clicks = 0;
        const int frames = 12;
        Hold(frames);
        EXPECT_EQ(clicks, static_cast<int>(frames / 60.0f / button->TapAndHoldDelay) + 1)
            << "a new press repeats again";
    }
}

TEST_F(TapAndHoldButtonTest, NotInteractableItNeverStarts) {
    button->interactable = false;
    Hold(30);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image->tint, button->colors.disabled);
}

} // namespace
