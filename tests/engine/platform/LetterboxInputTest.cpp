/*
 * Checks how a window is cut down to a centred portrait view and how SDL mouse, touch and key
 * events become game input inside that view. Helpers build raw SDL events, the fixture passes them
 * to SdlInput with the view, window size and pixel density, and SdlInput feeds Input. State is
 * read after BeginFrame, so a test sends events, begins a frame, then looks. Window coordinates
 * run down from the top left, view coordinates up from the bottom left.
 */
#include "engine/input/Input.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

using namespace tf::engine;

namespace {

TEST(LetterboxTest, FitsTheLargestPortraitViewAndCentresIt) {
    struct Case {
        Vec2 window;
        Letterbox expected;
    };
    // The view is 9:16. In 1080 x 960 the height limits it: 960 * 9 / 16 = 540 wide, and the 540
    // left over is split into 270 on either side. For 1000 x 1000 the exact width is 562.5, and
    // whole pixels are expected: 563 wide at x 218.
    const Case cases[] = {
        {{540, 960}, {0, 0, 540, 960}},      {{1080, 960}, {270, 0, 540, 960}}, // bars left and right
        {{540, 1200}, {0, 120, 540, 960}},                                      // bars above and below
        {{1000, 1000}, {218, 0, 563, 1000}}, {{0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Letterbox box = Letterbox::Fit(c.window);
        EXPECT_EQ(box.x, c.expected.x) << c.window.x << " x " << c.window.y;
        EXPECT_EQ(box.y, c.expected.y);
        EXPECT_EQ(box.width, c.expected.width);
        EXPECT_EQ(box.height, c.expected.height);
    }
}

// SDL_Event is a union, so the coordinates have to go into the member that belongs to the type:
// motion for moves, button for presses and releases.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window from its top left, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    void Send(const SDL_Event& e) { sdl.Handle(e, input, view, window, {1, 1}); }

    // A wide window: the view sits 270 pixels in from the left.
    Vec2 window{1080, 960};
    // Computed from window, so it has to stay declared after it.
    Letterbox view = Letterbox::Fit(window);
    SdlInput sdl;
    Input input;
};

TEST_F(SdlInputTest, MouseIsFingerZeroInViewPixelsFromTheBottomLeft) {
    // x loses the 270 pixel bar and y is flipped: (270, 960) becomes (0, 0), and (810, 0) below
    // becomes (540, 960).
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 270, 960));
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_EQ(input.PointerPosition(), (Vec2{0, 0}));
    Send(Mouse(SDL_MOUSEMOTION, 810, 0));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{540, 960}));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    Send(Mouse(SDL_MOUSEBUTTONUP, 540, 480));
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_EQ(input.PointerPosition(), (Vec2{270, 480}));
}

TEST_F(SdlInputTest, EscapeThePhonesBackAndTheMouseBackButtonsAskToGoBackOnce) {
    auto key = [](SDL_Keycode code, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        return e;
    };
    auto button = [](Uint8 which) {
        SDL_Event e = Mouse(SDL_MOUSEBUTTONDOWN, 540, 480);
        e.button.button = which;
        return e;
    };
    struct Case {
        const char* name;
        SDL_Event event;
        bool back;
    };
    for (const Case& c : {Case{"escape", key(SDLK_ESCAPE), true}, Case{"phone back", key(SDLK_AC_BACK), true},
                          Case{"right button", button(SDL_BUTTON_RIGHT), true},
                          Case{"back button", button(SDL_BUTTON_X1), true},
                          Case{"held escape repeating", key(SDLK_ESCAPE, true), false},
                          Case{"another key", key(SDLK_SPACE), false}}) {
        SCOPED_TRACE(c.name);
        Send(c.event);
        input.BeginFrame();
        EXPECT_EQ(input.GetBackDown(), c.back);
        EXPECT_FALSE(input.GetPointerDown()) << "no press for the game";
        // No event arrives before this second frame, so the request must have expired, which also
        // leaves the input clear for the next case.
        input.BeginFrame();
        EXPECT_FALSE(input.GetBackDown()) << "for one frame";
    }
}

TEST_F(SdlInputTest, PressInTheBarMapsOutsideTheView) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 480));
    input.BeginFrame();
    EXPECT_LT(input.PointerPosition().x, 0);
}

TEST_F(SdlInputTest, FingersTakeTheLowestFreeIdsAndTheirCopiesAsMouseAreIgnored) {
    Send(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 78, 0.25f, 1.0f));
    SDL_Event copy = Mouse(SDL_MOUSEBUTTONDOWN, 540, 480);
    // SDL gives this id to mouse events it makes up from touches. Counting them would report the
    // same finger twice.
    copy.button.which = SDL_TOUCH_MOUSEID;
    Send(copy);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{270, 480}));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).position, (Vec2{0, 0}));
    EXPECT_TRUE(input.GetPointerDown()) << "the first finger is the primary pointer";

    Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    input.BeginFrame();
    Send(Finger(SDL_FINGERDOWN, 79, 0.75f, 0.0f));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    // The finger still held comes first although its id is higher: the list is not sorted by id.
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).fingerId, 0) << "the freed id is taken again";
    EXPECT_EQ(input.GetTouch(1).position, (Vec2{540, 960}));
}

TEST_F(SdlInputTest, HighDensityWindowsScaleMouseCoordinates) {
    Letterbox dense = Letterbox::Fit({1080, 1920});
    // The density scales the mouse position before the view is applied: 270 * 2 = 540 across and
    // 1920 - 480 * 2 = 960 up.
    sdl.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480), input, dense, {1080, 1920}, {2, 2});
    input.BeginFrame();
    EXPECT_EQ(input.PointerPosition(), (Vec2{540, 960}));
}

} // namespace
