/*
 * Renders the panels over a simple game screen and checks single pixels of the result. SetUp
 * builds an engine on an offscreen SDL backend, a camera, a board to be dimmed and the panels, all
 * closed; a test then opens one and calls Shot, which runs frames, saves a picture and returns the
 * pixels. Colours are sampled at view positions or beside button captions and compared with a
 * tolerance, so blending and rounding do not break the checks.
 */
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "framework/core/Singleton.h"
#include "framework/save/PlayerData.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/UIBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace tf;
using engine::Color;
using engine::Vec2;

namespace {

constexpr Color kBackground = Color::Hex(0x1E2430);
constexpr Color kBoard = Color::Hex(0x434E62);

// The plain mean of the three channels, enough to compare lighter with darker; alpha is left out.
float Brightness(Color c) {
    return (c.r + c.g + c.b) / 3;
}

// Each channel must be within the tolerance by itself, so a large error in one cannot be averaged
// away by the others.
bool Near(Color a, Color b, float tolerance = 0.08f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

// The message panels drawn over a game screen on SDL's offscreen driver in software; each picture
// is also kept beside the test binary, for the documentation.
class PanelRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singletons::ResetAllForTests();
        auto made = engine::SdlBackend::Create(engine::SdlBackendOptions::Offscreen());
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without an
        // engine; TearDown still runs and copes with the empty pointer.
        ASSERT_NE(made, nullptr);
        // Taken before the engine receives ownership in the next statement; made is empty after
        // that.
        backend = made.get();
        engine = std::make_unique<engine::Engine>(
            std::move(made),
            engine::EngineConfig{.dataDir = dataDir.path, .resourcesDir = TICKFORGE_TEST_RESOURCES});
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 15;
        camera->backgroundColor = kBackground;
        // A board to dim: a lighter block over most of the screen.
        engine::Picture block(16, 16, 1);
        engine::Painter(block).Clear(kBoard);
        auto* board = engine::GameObject::Create("board")->AddComponent<engine::SpriteRenderer>();
        board->sprite = std::make_shared<const engine::Picture>(std::move(block));
        // Dividing by 16 takes out the size of the picture, so the board comes to 14 by 26 and
        // leaves the background visible around it.
        board->GetTransform().SetLocalScale({14.0f / 16, 26.0f / 16, 1});
        canvas = UIBuilder::RootCanvas();
        PlayerData::EarnSC(12500);
        PanelLayouts::BuildWalletHUD(*canvas);
        settings = PanelLayouts::BuildSettingsPanel(*canvas);
        confirmation = PanelLayouts::BuildConfirmationPanel(*canvas);
        question = PanelLayouts::BuildYesNoPanel(*canvas);
    }
    void TearDown() override {
        // The engine goes while the singletons are still there, and it takes the backend with it,
        // so the raw backend pointer must not be used after this.
        engine.reset();
        Singletons::ResetAllForTests();
    }

    engine::Picture Shot(const char* file) {
        // About 0.67 s at 60 frames a second, enough for a panel's half-second fade to end before
        // the picture is taken.
        engine->Step(40);
        // EXPECT and not ASSERT, since a fatal gtest assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(backend->SaveScreenshot(std::filesystem::path(TICKFORGE_TEST_BINARY_DIR) / file));
        return backend->Capture();
    }
    static Color At(const engine::Picture& shot, Vec2 view) {
        // View positions count up from the bottom and picture rows down from the top, so y is
        // turned over: in a picture 960 high, y 150 is row 809. There is no range check here, so
        // positions must lie inside the picture.
        return shot.At(static_cast<int>(view.x), static_cast<int>(shot.Height() - 1 - view.y)).ToColor();
    }
    static Vec2 CentreOf(const engine::Component& c) {
        return c.GetComponent<engine::RectTransform>()->WorldRect().Center();
    }
    // Inside a button, off its caption.
    static Vec2 BesideCaption(const engine::Component& c) {
        engine::Rect r = c.GetComponent<engine::RectTransform>()->WorldRect();
        // 14 pixels in from the left edge at half height, where the fill shows and not the
        // letters.
        return {r.x + 14, r.Center().y};
    }

    void ExpectDimmedScreenAndCard(const engine::Picture& shot) {
        // Outside the card the board shows through, darker.
        Color dimmed = At(shot, {270, 150});
        // The board's brightness is about 0.32, so the dimmed one must stay below about 0.19;
        // being above 0 shows that the dimming is not opaque.
        EXPECT_LT(Brightness(dimmed), Brightness(kBoard) * 0.6f);
        EXPECT_GT(Brightness(dimmed), 0);
        EXPECT_TRUE(Near(At(shot, {270, 600}), Color::Hex(0x2A3242), 0.1f)) << "the card";
    }

    // Declared before the engine, so it is destroyed after it and the folder outlasts its user.
    engine::ScratchFolder dataDir;
    // Not owned: it points into the engine below.
    engine::SdlBackend* backend = nullptr;
    std::unique_ptr<engine::Engine> engine;
    engine::Canvas* canvas = nullptr;
    SettingsPanel* settings = nullptr;
    ConfirmationPanel* confirmation = nullptr;
    YesNoPanel* question = nullptr;
};

TEST_F(PanelRenderTest, ScreenBeforeAnyPanelShowsTheBoardAndTheHeadsUpPieces) {
    engine::Picture shot = Shot("ui-hud.png");
    EXPECT_TRUE(Near(At(shot, {270, 150}), kBoard));
    EXPECT_TRUE(Near(At(shot, BesideCaption(*settings->SettingsHUDButton)), Color::Hex(0x5B6B86), 0.12f));
}

TEST_F(PanelRenderTest, TheLoadingTextFadesWithItsCover) {
    LoadingScreen* cover = PanelLayouts::BuildLoadingScreen();
    // Searches the middle of the screen, where the caption lies, for its brightest pixel; the peak
    // finds the letters without knowing their exact shapes.
    auto brightest = [&](const engine::Picture& shot) {
        float peak = 0;
        for (float x = 190; x < 350; x += 1)
            for (float y = 465; y < 495; y += 1)
                peak = std::max(peak, Brightness(At(shot, {x, y})));
        return peak;
    };
    // Three frames long, so the cover is complete well before the picture is taken.
    cover->Fade(true, nullptr, 0.05f, 0);
    float covered = brightest(Shot("loading-covered.png"));
    // 1.3 s are 78 frames, which puts the picture just past the middle of the fade; a text that
    // ignored the cover's alpha would keep its peak.
    cover->Fade(false, nullptr, 1.3f, 0); // the picture's 40 frames are about half of it
    float halfway = brightest(Shot("loading-halfway.png"));
    EXPECT_GT(covered, 0.8f) << "the text reads on the cover";
    EXPECT_LT(halfway, covered - 0.2f) << "and fades out with it";
}

TEST_F(PanelRenderTest, ConfirmationPanel) {
    confirmation->Show("Arena Completed!", "You unlocked the Archer. New gears join your holders.", nullptr);
    engine::Picture shot = Shot("ui-confirmation-panel.png");
    ExpectDimmedScreenAndCard(shot);
    EXPECT_TRUE(
        Near(At(shot, BesideCaption(*confirmation->ConfirmationButton)), Color::Hex(0x34C759), 0.12f));
}

TEST_F(PanelRenderTest, YesNoPanel) {
    question->Show("Are you sure?", "Your save file will be deleted and the progress reset!", nullptr,
                   nullptr);
    engine::Picture shot = Shot("ui-yes-no-panel.png");
    ExpectDimmedScreenAndCard(shot);
    EXPECT_TRUE(Near(At(shot, BesideCaption(*question->YesButton)), Color::Hex(0x34C759), 0.12f));
    EXPECT_TRUE(Near(At(shot, BesideCaption(*question->NoButton)), Color::Hex(0xD2464B), 0.12f));
}

TEST_F(PanelRenderTest, SettingsPanel) {
    // Opened directly; the button that opens it is only sampled for its colour in this fixture.
    settings->Display();
    engine::Picture shot = Shot("ui-settings-panel.png");
    ExpectDimmedScreenAndCard(shot);
    // Every switch starts on: its green track shows.
    for (auto* toggle :
         {settings->SoundEffectsToggle.Get(), settings->MusicToggle.Get(), settings->VibrationToggle.Get()})
        EXPECT_TRUE(Near(At(shot, CentreOf(*toggle) - Vec2{10, 0}), Color::Hex(0x34C759), 0.12f));
    EXPECT_TRUE(Near(At(shot, BesideCaption(*settings->DeleteDataButton)), Color::Hex(0xD2464B), 0.12f));
}

} // namespace
