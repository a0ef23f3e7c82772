/*
 * Renders whole frames and checks the colours of chosen pixels, so it covers the path from
 * interface components through the engine to the SDL backend. The fixture builds a camera with a
 * known background and a canvas; the tests add elements, call Frame to step and capture, and look
 * at points with At. Elements are placed in canvas units from their parent's centre, while samples
 * are view pixels, where the canvas centre is at 270, 480 and lengths are half as large.
 */
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tf::engine;

namespace {

constexpr Color kBackground = Color::Hex(0x1E2430);
constexpr Color kTeal = Color::Hex(0x2BB3A3);
constexpr Color kGold = Color::Hex(0xF2C14E);

// Compares red, green and blue and ignores alpha. The default tolerance is about 10 steps of an
// 8-bit channel, which leaves room for rounding in the renderer.
bool Near(Color a, Color b, float tolerance = 0.04f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

PicturePtr Solid(Color c) {
    Picture p(16, 16);
    Painter(p).Clear(c);
    return std::make_shared<const Picture>(std::move(p));
}

// The interface drawn over the world on SDL's offscreen driver in software, read back pixel by pixel.
class UIRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = SdlBackend::Create(SdlBackendOptions::Offscreen());
        ASSERT_NE(made, nullptr);
        // The raw pointer is taken before the move, because the engine owns the backend from the
        // next line on. It is valid only as long as the engine is.
        backend = made.get();
        engine = std::make_unique<Engine>(std::move(made));
        auto* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->backgroundColor = kBackground;
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }

    // Canvas units: the canvas is 1080 x 1920, drawn at half size.
    RectTransform* Element(Vec2 at, Vec2 size, Transform* parent = nullptr) {
        auto* object = GameObject::Create("element");
        auto* rect = object->AddComponent<RectTransform>();
        // Passing false keeps the local layout instead of the screen position; Place then sets the
        // rectangle against the new parent.
        object->GetTransform().SetParent(parent ? parent : &canvas->GetTransform(), false);
        rect->Place({0.5f, 0.5f}, size, at);
        return rect;
    }
    Image* MakeImage(Vec2 at, Vec2 size, Color c, Transform* parent = nullptr) {
        auto* image = Element(at, size, parent)->GetGameObject().AddComponent<Image>();
        image->color = c;
        return image;
    }

    // Each call advances the engine by a frame, so a change made to a component just before it is
    // in the picture.
    Picture Frame() {
        engine->Step();
        return backend->Capture();
    }
    static Color At(const Picture& shot, Vec2 view) {
        // View y runs up from the bottom and picture rows run down from the top, hence the flip:
        // in a picture 960 high, y 0 is row 959.
        return shot.At(static_cast<int>(view.x), static_cast<int>(shot.Height() - 1 - view.y)).ToColor();
    }
    // Counts the columns with at least one pixel unlike the background, leaving each at its first
    // hit. The upper ends are not included. The wider tolerance keeps faint edges of letters from
    // counting as ink.
    static int InkColumns(const Picture& shot, int fromX, int toX, int fromY, int toY) {
        int columns = 0;
        for (int x = fromX; x < toX; ++x)
            for (int y = fromY; y < toY; ++y)
                if (!Near(At(shot, {static_cast<float>(x), static_cast<float>(y)}), kBackground, 0.15f)) {
                    ++columns;
                    break;
                }
        return columns;
    }

    SdlBackend* backend = nullptr;
    std::unique_ptr<Engine> engine;
    Canvas* canvas = nullptr;
};

TEST_F(UIRenderTest, InterfaceDrawsOverTheWorldInSiblingOrder) {
    auto* sprite = GameObject::Create("world")->AddComponent<SpriteRenderer>();
    sprite->sprite = Solid(Color::Hex(0xD2464B));
    sprite->sortingOrder = 100;
    MakeImage({}, {200, 200}, kTeal);
    MakeImage({100, 0}, {200, 200}, kGold);
    Picture shot = Frame();
    // Teal covers x 220 to 320 and gold 270 to 370, so 250 is on teal alone and 300 is where they
    // overlap.
    EXPECT_TRUE(Near(At(shot, {250, 480}), kTeal));
    EXPECT_TRUE(Near(At(shot, {300, 480}), kGold)) << "the later sibling on top";
    EXPECT_TRUE(Near(At(shot, {20, 20}), kBackground));
}

TEST_F(UIRenderTest, FilledImagesShowTheirShareFromTheirOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool sprite;
        Vec2 shown, hidden; // offsets in view pixels from the centre of a 100 x 100 pixel image
    };
    const Case cases[] = {
        {"from the left", FillMethod::Horizontal, 0, false, {-30, 0}, {30, 0}},
        {"from the right", FillMethod::Horizontal, 1, false, {30, 0}, {-30, 0}},
        {"from the bottom", FillMethod::Vertical, 0, false, {0, -30}, {0, 30}},
        {"picture from the top", FillMethod::Vertical, 1, true, {0, 30}, {0, -30}},
        {"picture from the left", FillMethod::Horizontal, 0, true, {-30, 0}, {30, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With a picture the gold comes from the sprite and the tint stays white; without one it
        // comes from the tint. Either way the same colour is expected.
        Image* bar = MakeImage({}, {200, 200}, c.sprite ? Color::White() : kGold);
        if (c.sprite) bar->sprite = Solid(kGold);
        bar->type = ImageType::Filled;
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->fillAmount = 0.5f;
        Picture shot = Frame();
        // The bar reaches 50 pixels from here and half of it is filled, so points 30 pixels to
        // either side fall clearly in the filled and the empty half.
        Vec2 centre{270, 480};
        EXPECT_TRUE(Near(At(shot, centre + c.shown), kGold));
        EXPECT_TRUE(Near(At(shot, centre + c.hidden), kBackground));
        bar->fillAmount = 0;
        EXPECT_TRUE(Near(At(Frame(), centre + c.shown), kBackground)) << "empty";
        Destroy(&bar->GetGameObject());
    }
}

TEST_F(UIRenderTest, CanvasGroupAlphaFadesTheWholeBranch) {
    auto* panel = Element({}, {400, 400});
    auto* group = panel->GetGameObject().AddComponent<CanvasGroup>();
    // The image is a child of the panel that holds the group, so the alpha has to reach it through
    // the hierarchy.
    MakeImage({}, {200, 200}, Color::White(), &panel->GetTransform());
    group->alpha = 0;
    EXPECT_TRUE(Near(At(Frame(), {270, 480}), kBackground));
    group->alpha = 0.5f;
    EXPECT_TRUE(Near(At(Frame(), {270, 480}), Color::Lerp(kBackground, Color::White(), 0.5f), 0.06f));
}

TEST_F(UIRenderTest, MaskCutsItsChildrenToItsRectangle) {
    auto* viewport = Element({}, {200, 200});
    viewport->GetGameObject().AddComponent<RectMask>();
    MakeImage({}, {600, 600}, kTeal, &viewport->GetTransform());
    Picture shot = Frame();
    // The mask reaches 50 pixels from the centre and the image 150. Without the cut, the points 60
    // pixels out would be teal as well.
    EXPECT_TRUE(Near(At(shot, {270 + 45, 480}), kTeal));
    EXPECT_TRUE(Near(At(shot, {270 + 60, 480}), kBackground));
    EXPECT_TRUE(Near(At(shot, {270, 480 - 60}), kBackground));
}

TEST_F(UIRenderTest, LabelsWrapInsideTheirRectangle) {
    auto* rect = Element({}, {400, 600});
    auto* label = rect->GetGameObject().AddComponent<Text>();
    label->text = "Your save file will be deleted and the progress reset!";
    label->fontSize = 40;
    Picture shot = Frame();
    // 200 pixels wide from x 170; 20 pixels of type each line.
    EXPECT_GT(InkColumns(shot, 170, 370, 180, 780), 120);
    // The rectangle spans x 170 to 370; the 5 pixels left out on both sides allow for letter edges
    // that reach slightly over.
    EXPECT_EQ(InkColumns(shot, 0, 165, 0, 960), 0);
    EXPECT_EQ(InkColumns(shot, 375, 540, 0, 960), 0);
    // Lines are bands of inked rows with empty rows between them.
    int bands = 0;
    bool inked = false;
    // Scans one row of pixels at a time and counts each change from empty to inked, so a line of
    // type adds to the count where it begins, not for every row it fills.
    for (int y = 180; y < 780; ++y) {
        bool row = InkColumns(shot, 170, 370, y, y + 1) > 0;
        if (row && !inked) ++bands;
        inked = row;
    }
    EXPECT_GE(bands, 3) << "several lines";

    label->wrap = false;
    // Checks the left side: ink there means that the unwrapped line starts before the rectangle
    // does.
    EXPECT_GT(InkColumns(Frame(), 0, 165, 0, 960), 0) << "one long line runs past the rectangle";
}

} // namespace
