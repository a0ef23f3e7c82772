/*
 * Renders small scenes through the SDL backend and compares pixels of the captured frame with the
 * expected colours. The fixture hands the backend to an Engine, adds a main camera, and offers
 * helpers that place sprites, step one frame and turn world points into picture pixels. A test
 * builds its scene first, calls Frame once the scene is complete, and then probes the copy it gets
 * back. Other tests push events into SDL's queue to see them reach the engine's focus, pause and
 * quit state, or to wake an idle frame.
 */
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Engine.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using namespace tf::engine;

namespace {

// Also what InkIn measures against, so the camera must clear to this same colour.
constexpr Color kBackground = Color::Hex(0x1E2430);

// By default 32 pixels at 16 pixels per unit, which makes a sprite 2 x 2 world units.
PicturePtr SolidPicture(Color c, int size = 32, float ppu = 16) {
    Picture p(size, size, ppu);
    Painter(p).Clear(c);
    return std::make_shared<const Picture>(std::move(p));
}

// Top left red, top right green, bottom half blue: which way it was turned shows.
PicturePtr Marked() {
    // The sprite is 2 x 2 units with its position in the middle, so the red and green marks are
    // centred 0.5 units to the side and 0.5 up. Picture rows count downwards from the top.
    Picture marked(32, 32, 16);
    Painter paint(marked);
    paint.FillRect({0, 0}, {16, 16}, Color::Hex(0xFF0000));
    paint.FillRect({16, 0}, {32, 16}, Color::Hex(0x00FF00));
    paint.FillRect({0, 16}, {32, 32}, Color::Hex(0x0000FF));
    return std::make_shared<const Picture>(std::move(marked));
}

// Compares red, green and blue and ignores alpha. The default tolerance of 0.03 is about 7 steps
// out of 255, which leaves room for rounding in the renderer.
bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

// Draws on SDL's offscreen driver with the software renderer, so it runs without any display.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = SdlBackend::Create(SdlBackendOptions::Offscreen());
        ASSERT_NE(made, nullptr);
        // The raw pointer is taken before the move, because the engine owns the backend from the
        // next line on.
        backend = made.get();
        engine = std::make_unique<Engine>(std::move(made));
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->GetTransform().SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        // Half the height of the view: 30 units over 960 pixels is 32 pixels per unit, so x is
        // visible to about 8.4 units on either side of the camera.
        camera->orthographicSize = 15;
        camera->backgroundColor = kBackground;
    }

    // The sprite is centred on the given point. The returned renderer belongs to its game object,
    // so tests adjust it but must not delete it.
    SpriteRenderer* AddSprite(PicturePtr picture, Vec3 at, int order = 0) {
        auto* go = GameObject::Create("sprite");
        go->GetTransform().SetPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = std::move(picture);
        r->sortingOrder = order;
        return r;
    }

    // The colour drawn where a world point lands, read back from the frame.
    Color PixelAt(const Picture& shot, Vec3 world) const {
        // Screen points count up from the bottom and picture rows down from the top. World (0, 8)
        // is at screen (270, 736), so it is read from row 960 - 736 = 224. The point has to lie
        // inside the view.
        Vec3 s = camera->WorldToScreenPoint(world);
        int x = static_cast<int>(s.x), y = static_cast<int>(shot.Height() - s.y);
        return shot.At(x, y).ToColor();
    }

    // Pixels of a view rectangle that differ from the background.
    int InkIn(const Picture& shot, Vec2 min, Vec2 max) const {
        // min and max are measured from the bottom left, so the larger y gives the first row. The
        // tolerance of 0.1 is wider than usual, which keeps pixels barely tinted by a soft edge
        // from counting as ink.
        int ink = 0;
        for (int y = static_cast<int>(shot.Height() - max.y); y < static_cast<int>(shot.Height() - min.y);
             ++y)
            for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x)
                if (!Near(shot.At(x, y).ToColor(), kBackground, 0.1f)) ++ink;
        return ink;
    }

    // Steps the engine before capturing, so changes made to the scene show up, but time also moves
    // on by a frame with each call.
    Picture Frame() {
        engine->Step();
        return backend->Capture();
    }

    // Not owned: it points into the engine's backend and is valid as long as the engine lives.
    SdlBackend* backend = nullptr;
    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
};

TEST_F(SdlBackendTest, ViewIsThePortraitWindowAndTheCameraSeesThroughIt) {
    EXPECT_TRUE(backend->IsSoftware());
    EXPECT_EQ(backend->ScreenSize(), (Vec2{540, 960}));
    Picture shot = Frame();
    EXPECT_EQ(shot.Width(), 540);
    EXPECT_EQ(shot.Height(), 960);
    EXPECT_TRUE(Near(PixelAt(shot, {0, 0}), kBackground));
}

TEST_F(SdlBackendTest, SpritesLandWhereTheCameraPutsTheirWorldPoints) {
    struct Case {
        Vec3 at;
        Color color;
        float rotation;
    };
    const Case cases[] = {
        {{0, 8}, Color::Hex(0xD2464B), 0},   // opponent board
        {{0, -8}, Color::Hex(0x2BB3A3), 0},  // player board
        {{6, -13}, Color::Hex(0xC9A227), 0}, // a holder, bottom right
        {{-6, 12}, Color::Hex(0x34C759), 45} // rotated: drawn as triangles
    };
    for (const auto& c : cases)
        AddSprite(SolidPicture(c.color), c.at)->GetTransform().SetEulerAngles({0, 0, c.rotation});
    Picture shot = Frame();
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(PixelAt(shot, c.at), c.color)) << "at " << c.at.x << ", " << c.at.y;
        // A 2 x 2 sprite does not reach 1.5 units to either side (1.42 for the rotated one).
        EXPECT_TRUE(Near(PixelAt(shot, c.at + Vec3{1.5f, 0}), kBackground));
        EXPECT_TRUE(Near(PixelAt(shot, c.at + Vec3{0, -1.5f}), kBackground));
    }
}

TEST_F(SdlBackendTest, CameraMovesAndZoomsTheWorld) {
    // At x 20 the sprite is outside the default view, which ends near 8.4, so it can show up only
    // if the camera's move is respected.
    AddSprite(SolidPicture(Color::Hex(0xFF3B30)), {20, 0});
    camera->GetTransform().SetPosition({20, 0, -10});
    camera->orthographicSize = 25;
    Picture shot = Frame();
    EXPECT_TRUE(Near(shot.At(270, 480).ToColor(), Color::Hex(0xFF3B30)));
    // 2 units at 960 / 50 pixels per unit: about 38 pixels wide.
    EXPECT_TRUE(Near(shot.At(270 + 17, 480).ToColor(), Color::Hex(0xFF3B30)));
    // Half the sprite is 19.2 pixels wide, so 17 pixels from the centre is still inside and 22 is
    // outside.
    EXPECT_TRUE(Near(shot.At(270 + 22, 480).ToColor(), kBackground));
}

TEST_F(SdlBackendTest, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
    // The sprite with the higher order is created first, so drawing in plain creation order would
    // put green on top and fail.
    AddSprite(SolidPicture(Color::Hex(0x0000FF)), {0, 0}, 5);
    AddSprite(SolidPicture(Color::Hex(0x00FF00)), {0, 0}, 1);
    AddSprite(SolidPicture(Color::Hex(0xFF0000)), {5, 0}, 0);
    AddSprite(SolidPicture(Color::Hex(0xFFFF00)), {5, 0}, 0);
    Picture shot = Frame();
    EXPECT_TRUE(Near(PixelAt(shot, {0, 0}), Color::Hex(0x0000FF)));
    EXPECT_TRUE(Near(PixelAt(shot, {5, 0}), Color::Hex(0xFFFF00))) << "equal orders: the later one on top";
}

TEST_F(SdlBackendTest, FlipMirrorsThePictureAboutItsPosition) {
    Picture halves(32, 32, 16);
    Painter paint(halves);
    paint.FillRect({0, 0}, {16, 32}, Color::Hex(0x00FF00));
    paint.FillRect({16, 0}, {32, 32}, Color::Hex(0x0000FF));
    auto picture = std::make_shared<const Picture>(std::move(halves));
    AddSprite(picture, {-4, 0});
    // Mirrored about its own centre, the sprite stays at x 4 and swaps its halves: green moves
    // from the left to the right.
    AddSprite(picture, {4, 0})->flipX = true;
    Picture shot = Frame();
    EXPECT_TRUE(Near(PixelAt(shot, {-4.5f, 0}), Color::Hex(0x00FF00)));
    EXPECT_TRUE(Near(PixelAt(shot, {-3.5f, 0}), Color::Hex(0x0000FF)));
    EXPECT_TRUE(Near(PixelAt(shot, {3.5f, 0}), Color::Hex(0x0000FF)));
    EXPECT_TRUE(Near(PixelAt(shot, {4.5f, 0}), Color::Hex(0x00FF00)));
}

TEST_F(SdlBackendTest, QuarterTurnsAndMirrorsShowThePictureTurned) {
    auto picture = Marked();
    const Color R = Color::Hex(0xFF0000), G = Color::Hex(0x00FF00), B = Color::Hex(0x0000FF);
    struct Case {
        float angle;
        bool flipX, flipY;
        Color topLeft, topRight, bottomLeft, bottomRight;
    };
    // Positive angles turn counter-clockwise: at 90 the green top right corner arrives at the top
    // left. The last case fixes the order of the two operations, mirror first and then turn.
    // Mirroring puts red at the top right and the turn brings it to the top left; the other way
    // round, the top left would be blue.
    const Case cases[] = {
        {0, false, false, R, G, B, B},   {90, false, false, G, B, R, B}, {180, false, false, B, B, G, R},
        {270, false, false, B, R, B, G}, {0, true, false, G, R, B, B},   {0, false, true, B, B, R, G},
        {90, true, false, R, B, G, B},
    };
    // Sprites 2 units wide stand 2.2 apart, so they do not touch and the seven of them fit between
    // -8 and 7.2. The checking loop has to repeat the same start and step to find them again.
    float x = -7;
    for (const auto& c : cases) {
        auto* r = AddSprite(picture, {x, 0});
        r->GetTransform().SetEulerAngles({0, 0, c.angle});
        r->flipX = c.flipX;
        r->flipY = c.flipY;
        x += 2.2f;
    }
    Picture shot = Frame();
    x = -7;
    for (const auto& c : cases) {
        std::string name = fmt::format("angle {} flip {} {}", c.angle, c.flipX, c.flipY);
        EXPECT_TRUE(Near(PixelAt(shot, {x - 0.5f, 0.5f}), c.topLeft)) << name;
        EXPECT_TRUE(Near(PixelAt(shot, {x + 0.5f, 0.5f}), c.topRight)) << name;
        EXPECT_TRUE(Near(PixelAt(shot, {x - 0.5f, -0.5f}), c.bottomLeft)) << name;
        EXPECT_TRUE(Near(PixelAt(shot, {x + 0.5f, -0.5f}), c.bottomRight)) << name;
        x += 2.2f;
    }
}

TEST_F(SdlBackendTest, AnyAngleTurnsThePictureAboutItsPosition) {
    auto picture = Marked();
    const Color R = Color::Hex(0xFF0000), G = Color::Hex(0x00FF00), B = Color::Hex(0x0000FF);
    struct Case {
        float angle;
        bool flipX;
        Vec3 redAt, greenAt, blueAt; // where the centres of the marks land, from the position
    };
    // The offsets are the centres of the marks turned about the position. Red starts at (-0.5,
    // 0.5), about 0.71 from the centre, and 45 degrees counter-clockwise brings it to (-0.7, 0).
    // Blue fills the whole lower half, so its centre starts at (0, -0.5) and lands at (0.35,
    // -0.35).
    const Case cases[] = {
        {45, false, {-0.7f, 0}, {0, 0.7f}, {0.35f, -0.35f}},
        {-45, false, {0, 0.7f}, {0.7f, 0}, {-0.35f, -0.35f}},
        {45, true, {0, 0.7f}, {-0.7f, 0}, {0.35f, -0.35f}},
        {30, false, {-0.68f, 0.18f}, {0.18f, 0.68f}, {0.25f, -0.43f}},
    };
    float x = -6;
    for (const auto& c : cases) {
        auto* r = AddSprite(picture, {x, 4});
        r->GetTransform().SetEulerAngles({0, 0, c.angle});
        r->flipX = c.flipX;
        x += 4;
    }
    Picture shot = Frame();
    x = -6;
    for (const auto& c : cases) {
        Vec3 at{x, 4};
        EXPECT_TRUE(Near(PixelAt(shot, at + c.redAt), R, 0.1f)) << c.angle << (c.flipX ? " flipped" : "");
        EXPECT_TRUE(Near(PixelAt(shot, at + c.greenAt), G, 0.1f)) << c.angle << (c.flipX ? " flipped" : "");
        EXPECT_TRUE(Near(PixelAt(shot, at + c.blueAt), B, 0.1f)) << c.angle << (c.flipX ? " flipped" : "");
        // The probe is about 1.84 units from the centre while a corner of the square reaches 1.41,
        // so it must show background whatever the angle.
        EXPECT_TRUE(Near(PixelAt(shot, at + Vec3{1.3f, 1.3f}), kBackground))
            << "corners stay inside the turned square";
        x += 4;
    }
}

TEST_F(SdlBackendTest, OverlayMaterialFlashesThePictureAndTintMultiplies) {
    const Color base = Color::Hex(0x2040C0);
    auto flash = std::make_shared<Material>();
    flash->overlay = Color::White();
    struct Case {
        float x;
        float amount;
        Color tint;
        Color expected;
    };
    // An amount of 0 keeps the picture, 1 replaces it with the overlay colour and 0.5 lands
    // halfway between. The tint multiplies channel by channel: halving red takes 0x20 to 0x10 and
    // leaves green and blue alone.
    const Case cases[] = {
        {-6, 0, Color::White(), base},
        {-2, 1, Color::White(), Color::White()},
        {2, 0.5f, Color::White(), Color::Lerp(base, Color::White(), 0.5f)},
        {6, 0, Color{0.5f, 1, 1, 1}, Color{base.r * 0.5f, base.g, base.b, 1}},
    };
    for (const auto& c : cases) {
        auto* r = AddSprite(SolidPicture(base), {c.x, 0});
        r->color = c.tint;
        if (c.amount > 0) {
            // Each flashing sprite gets its own copy. With one shared material the amount set
            // last, 0.5, would apply to both.
            r->material = std::make_shared<Material>(*flash);
            r->material->overlayAmount = c.amount;
        }
    }
    Picture shot = Frame();
    for (const auto& c : cases)
        EXPECT_TRUE(Near(PixelAt(shot, {c.x, 0}), c.expected, 0.05f)) << "at x " << c.x;
}

TEST_F(SdlBackendTest, ShapesFillCirclesPolygonsAndLines) {
    auto* circle = GameObject::Create("circle")->AddComponent<ShapeRenderer>();
    circle->GetTransform().SetPosition({-5, 5});
    circle->radius = 1;
    circle->color = Color::Hex(0xFF0000);
    auto* triangle = GameObject::Create("triangle")->AddComponent<ShapeRenderer>();
    triangle->shape = ShapeRenderer::Shape::Polygon;
    // The object is left at the origin, so the points can be read as world points. The long side
    // runs along x + y = 4: (1, 1) lies inside it and (3, 3) beyond.
    triangle->points = {{0, 0}, {4, 0}, {0, 4}};
    triangle->color = Color::Hex(0x00FF00);
    auto* line = GameObject::Create("line")->AddComponent<ShapeRenderer>();
    line->shape = ShapeRenderer::Shape::Line;
    line->points = {{-6, -6}, {6, -6}};
    // Around y -6 the line covers -6.25 to -5.75, so the probe at -6.5 must miss it.
    line->width = 0.5f;
    line->color = Color::Hex(0x0000FF);
    Picture shot = Frame();
    EXPECT_TRUE(Near(PixelAt(shot, {-5, 5}), Color::Hex(0xFF0000)));
    EXPECT_TRUE(Near(PixelAt(shot, {-5, 6.3f}), kBackground));
    EXPECT_TRUE(Near(PixelAt(shot, {1, 1}), Color::Hex(0x00FF00)));
    EXPECT_TRUE(Near(PixelAt(shot, {3, 3}), kBackground)) << "beyond the hypotenuse";
    EXPECT_TRUE(Near(PixelAt(shot, {0, -6}), Color::Hex(0x0000FF)));
    EXPECT_TRUE(Near(PixelAt(shot, {0, -6.5f}), kBackground));
}

TEST_F(SdlBackendTest, TextDrawsInkAroundItsPositionInItsColours) {
    auto* text = GameObject::Create("label")->AddComponent<TextRenderer>();
    text->text = "Round <color=#ff0000>1</color>";
    text->fontSize = 2;
    text->outlineWidth = 0;
    Picture shot = Frame();
    Vec3 at = camera->WorldToScreenPoint({0, 0});
    int ink = InkIn(shot, {at.x - 120, at.y - 40}, {at.x + 120, at.y + 40});
    EXPECT_GT(ink, 300);
    // Looks at the strips more than 60 pixels above and below the label's centre, across the full
    // width, where wrapped or misplaced text would leave ink.
    EXPECT_EQ(InkIn(shot, {0, 0}, {540, at.y - 60}) + InkIn(shot, {0, at.y + 60}, {540, 960}), 0)
        << "a one-line label stays on its line";
    int red = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            if (Near(shot.At(x, y).ToColor(), Color::Hex(0xFF0000), 0.1f)) ++red;
    EXPECT_GT(red, 20) << "the marked-up digit is red";
}

TEST_F(SdlBackendTest, VisibleCharacterLimitShowsOnlyTheFirstCharacters) {
    auto* text = GameObject::Create("typewriter")->AddComponent<TextRenderer>();
    // Equal letters carry equal ink, so showing four of eight should give about half the ink of
    // the full text. A limit of -1 shows everything.
    text->text = "MMMMMMMM";
    text->fontSize = 1.5f;
    text->alignment = TextAlignment::Left;
    text->GetTransform().SetPosition({-7, 0});
    // A new frame is drawn for each limit, since the text has to be rendered again before its ink
    // can be counted.
    auto inkFor = [&](int limit) {
        text->maxVisibleCharacters = limit;
        return InkIn(Frame(), {0, 400}, {540, 560});
    };
    int none = inkFor(0), half = inkFor(4), all = inkFor(-1);
    EXPECT_EQ(none, 0);
    EXPECT_GT(half, 0);
    EXPECT_NEAR(static_cast<float>(half) / static_cast<float>(all), 0.5f, 0.1f);
}

TEST_F(SdlBackendTest, ScreenshotIsWrittenAsPng) {
    AddSprite(SolidPicture(Color::Hex(0xF2C14E)), {0, 0});
    engine->Step();
    auto file = std::filesystem::path(TICKFORGE_TEST_BINARY_DIR) / "render_screenshot.png";
    // A file left by an earlier run would otherwise let the test pass without anything being
    // written.
    std::filesystem::remove(file);
    ASSERT_TRUE(backend->SaveScreenshot(file));
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // A PNG file starts with an eight byte signature whose second to fourth bytes are these
    // letters.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

TEST_F(SdlBackendTest, WindowFocusAndMinimisingReachTheEngineAndClosingQuits) {
    struct Case {
        Uint8 windowEvent;
        bool focused, paused;
    };
    // The order matters, because state carries over from case to case. Focus lost at the start
    // stays lost through minimising and restoring until it is gained again, while restoring
    // already ends the pause.
    const Case cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, false, false},
        {SDL_WINDOWEVENT_MINIMIZED, false, true},
        {SDL_WINDOWEVENT_RESTORED, false, false},
        {SDL_WINDOWEVENT_FOCUS_GAINED, true, false},
    };
    for (const auto& c : cases) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.windowEvent;
        // SDL copies the event into its queue, so the local may go out of scope. The step that
        // follows is what reads it.
        SDL_PushEvent(&e);
        engine->Step();
        EXPECT_EQ(engine->IsFocused(), c.focused) << int(c.windowEvent);
        EXPECT_EQ(engine->IsPaused(), c.paused) << int(c.windowEvent);
    }
    EXPECT_FALSE(engine->QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine->Step();
    EXPECT_TRUE(engine->QuitRequested());
}

} // namespace

namespace {

TEST_F(SdlBackendTest, ParticlesBurstOnPlayFadeAfterTheirLifetimeAndClear) {
    auto* go = GameObject::Create("merge effect");
    go->GetTransform().SetPosition({3, 3});
    auto* emitter = go->AddComponent<ParticleEmitter>();
    emitter->looping = false;
    emitter->duration = 0.5f;
    emitter->startLifetime.constant = 0.5f;
    auto* sparks = go->AddComponent<ParticleRenderer>();
    sparks->look = {
        .shape = ParticleLook::Shape::Spark, .burst = 18, .speed = 5.5f, .spread = 0.15f, .radius = 0.12f};
    sparks->size = 3;
    // The camera stays still during the test, so this point serves for all frames. The box counted
    // around it is 200 pixels wide, a little over 6 units.
    Vec3 at = camera->WorldToScreenPoint({3, 3});
    auto inkNear = [&](const Picture& shot) {
        return InkIn(shot, {at.x - 100, at.y - 100}, {at.x + 100, at.y + 100});
    };

    EXPECT_EQ(inkNear(Frame()), 0) << "nothing before it plays";
    emitter->Play();
    int burst = inkNear(Frame());
    EXPECT_GT(burst, 50);
    EXPECT_GT(sparks->LiveParticles(), 0u);
    // The emitter does not loop, so once the burst has outlived its 0.5 lifetime nothing replaces
    // it.
    engine->Step(40);
    EXPECT_EQ(inkNear(Frame()), 0) << "gone after their lifetime";

    auto* heal = go->AddComponent<ParticleRenderer>();
    heal->look = {.shape = ParticleLook::Shape::Plus,
                  .motion = ParticleLook::Motion::Rising,
                  .rate = 10,
                  .burst = 3,
                  .speed = 1.4f,
                  .spread = 0.5f,
                  .radius = 0.22f,
                  .color = Color::Hex(0x34C759)};
    emitter->looping = true;
    // A lifetime this long keeps the first burst of 3 alive through the 30 steps, so a count above
    // 3 shows that the rate added more.
    emitter->startLifetime.constant = 5;
    emitter->Stop();
    emitter->Play();
    engine->Step(30);
    EXPECT_GT(heal->LiveParticles(), 3u) << "a looping look keeps emitting";
    // Stop ends the emission and Clear removes what is already flying. Both are needed for an
    // empty frame: the particles would live on for seconds, and a running emitter would add new
    // ones.
    emitter->Stop();
    emitter->Clear();
    EXPECT_EQ(inkNear(Frame()), 0);
    EXPECT_EQ(heal->LiveParticles(), 0u);
}

// Idle frames come slowly, but an event (a tap, the window coming back) starts the next one at once
// instead of at its deadline, and is still there for the frame to read.
TEST(SdlBackendPacingTest, AnEventWakesAnIdleFrameBeforeItsDeadline) {
    SdlBackendOptions options = SdlBackendOptions::Offscreen();
    // Without a fixed frame time the backend paces frames by the real clock, which is what the
    // waits below measure.
    options.fixedFrameTime = 0;
    auto made = SdlBackend::Create(options);
    ASSERT_NE(made, nullptr);
    SdlBackend* backend = made.get();
    Engine engine(std::move(made));
    // Pausing makes the engine idle, so the slow idle rate applies.
    engine.SetPaused(true);
    const double period = 1.0 / SdlBackend::kIdleFrameRate;
    backend->NextFrameTime(engine); // the pacing starts
    // The tenth of slack allows for timer inaccuracy and for time already spent since the first
    // call.
    EXPECT_GE(backend->NextFrameTime(engine), 0.9 * period) << "asleep while nothing happens";
    SDL_Event woken{};
    woken.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&woken), 1);
    EXPECT_LT(backend->NextFrameTime(engine), 0.5 * period);
    EXPECT_TRUE(SDL_HasEvent(SDL_USEREVENT)) << "left for the frame's events";
    // The queue is shared by the whole process, so a leftover event would reach later tests.
    SDL_FlushEvent(SDL_USEREVENT);
}

} // namespace
